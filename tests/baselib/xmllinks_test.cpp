// The child lists and attribute sets of both XML tree models: every link,
// both ways, after edits at either end.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "baselib/xml/binaryxmldocument.h"
#include "baselib/xml/xmldocument.h"
#include "tests/support/narrow.h"

namespace {

// The names of the children, checking parents and the links both ways.
template <class Node>
std::vector<std::string> Children(const Node& parent) {
  std::vector<std::string> names;
  // Trails one step behind child, so the first child must have no previous sibling and each later
  // one must point back at the node just left.
  const Node* previous = nullptr;
  for (const Node* child = parent.FirstChild(); child != nullptr; child = child->NextSibling()) {
    EXPECT_EQ(child->Parent(), &parent);
    EXPECT_EQ(child->PreviousSibling(), previous);
    // Only the branch for this Node type is compiled in: an XmlNode gives its tag name through
    // Value(), the binary model through Name().
    if constexpr (std::is_same_v<Node, XmlNode>)
      names.push_back(Narrow(child->Value()));
    else
      names.push_back(Narrow(child->Name()));
    previous = child;
  }
  // previous now holds the last node visited, or null when there were no children, so one check
  // covers the tail of a full and of an empty list.
  EXPECT_EQ(parent.LastChild(), previous);
  return names;
}

using Names = std::vector<std::string>;

// Drives the list through the states that move its end pointers: growing at both ends, replacing
// and removing the ends, emptying it and filling it again.
TEST(XmlLinks, BinaryEditsAtBothEnds) {
  BinaryXMLDocument root;
  // The argument is a temporary that dies with this statement, so b has to point at a node held by
  // the tree.
  BinaryXMLBase* b = root.LinkEndChild(BinaryXMLNode("b"));
  BinaryXMLBase* a = root.InsertBeforeChild(b, BinaryXMLNode("a"));
  BinaryXMLBase* c = root.InsertAfterChild(b, BinaryXMLNode("c"));
  // The base class is named because deduction would pick BinaryXMLDocument from root, and the walk
  // needs the type that FirstChild returns.
  EXPECT_EQ(Children<BinaryXMLBase>(root), (Names{"a", "b", "c"}));
  EXPECT_EQ(root.GetChildCount(), 3);
  EXPECT_EQ(root.FirstChild(), a);
  EXPECT_EQ(root.LastChild(), c);

  // a and c are not used from here on: the returned pointers stand for the nodes that took over
  // their places.
  BinaryXMLBase* first = root.ReplaceChild(a, BinaryXMLNode("A"));
  BinaryXMLBase* last = root.ReplaceChild(c, BinaryXMLNode("C"));
  EXPECT_EQ(Children<BinaryXMLBase>(root), (Names{"A", "b", "C"}));
  EXPECT_EQ(root.FirstChild(), first);
  EXPECT_EQ(root.LastChild(), last);
  EXPECT_EQ(root.GetChildCount(), 3);
  // With no child to replace nothing is added; the later lists would show an x otherwise.
  EXPECT_EQ(root.ReplaceChild(nullptr, BinaryXMLNode("x")), nullptr);

  EXPECT_TRUE(root.RemoveChild(first));
  EXPECT_EQ(Children<BinaryXMLBase>(root), (Names{"b", "C"}));
  EXPECT_TRUE(root.RemoveChild(last));
  EXPECT_EQ(Children<BinaryXMLBase>(root), (Names{"b"}));
  EXPECT_EQ(root.GetChildCount(), 1);
  // b is both first and last here, so removing it has to reset both ends.
  EXPECT_TRUE(root.RemoveChild(b));
  EXPECT_EQ(root.FirstChild(), nullptr);
  EXPECT_EQ(root.LastChild(), nullptr);
  EXPECT_EQ(root.GetChildCount(), 0);

  BinaryXMLBase* only = root.LinkEndChild(BinaryXMLNode("only"));
  root.InsertBeforeChild(only, BinaryXMLNode("before"));
  root.InsertAfterChild(only, BinaryXMLNode("after"));
  EXPECT_EQ(Children<BinaryXMLBase>(root), (Names{"before", "only", "after"}));
  only->LinkEndChild(BinaryXMLNode("grandchild"));
  root.Clear();
  EXPECT_EQ(root.GetChildCount(), 0);
  EXPECT_EQ(root.FirstChild(), nullptr);
  EXPECT_EQ(root.LastChild(), nullptr);
  // A first or last pointer left over from before Clear would show up here.
  root.LinkEndChild(BinaryXMLNode("again"));
  EXPECT_EQ(Children<BinaryXMLBase>(root), (Names{"again"}));
  EXPECT_EQ(root.GetChildCount(), 1);
}

TEST(XmlLinks, BinaryClonesKeepOrderAndCount) {
  BinaryXMLDocument root;
  BinaryXMLBase* e = root.LinkEndChild(BinaryXMLNode("e"));
  e->LinkEndChild(BinaryXMLNode("x"));
  e->LinkEndChild(BinaryXMLDocument(BLWString(u"y")));
  e->LinkEndChild(BinaryXMLNode("z"));
  BinaryXMLBase* copy = root.Clone();
  ASSERT_NE(copy, nullptr);
  const BinaryXMLBase* e2 = copy->FirstChild();
  ASSERT_NE(e2, nullptr);
  EXPECT_EQ(Children<BinaryXMLBase>(*e2), (Names{"x", "y", "z"}));
  EXPECT_EQ(e2->GetChildCount(), 3);
  // The middle child must still be a document in the copy: a clone that made plain nodes of all
  // children would pass the name check but fail here.
  EXPECT_EQ(e2->FirstChild()->NextSibling()->Type(), BinaryXMLBase::kDocument);
  delete copy;
}

TEST(XmlLinks, BinaryVeryDeepTreeIsDestroyedWithoutRecursion) {
  BinaryXMLDocument* doc = new BinaryXMLDocument();
  BinaryXMLBase* node = doc;
  // LinkEndChild returns the node it linked, so each pass goes one level down and the chain ends
  // up 300000 levels deep.
  for (int i = 0; i < 300000; ++i) node = node->LinkEndChild(BinaryXMLNode("n"));
  delete doc;  // would overflow the stack if destruction recursed
  // Reaching this line is the check, since a stack overflow would end the process.
  SUCCEED();
}

TEST(XmlLinks, XmlEditsAtBothEnds) {
  XmlElement root("root");
  // LinkEndChild takes over a heap node, whereas the insert and replace calls below copy the
  // element passed to them, so temporaries are fine there.
  XmlNode* b = root.LinkEndChild(new XmlElement("b"));
  XmlNode* a = root.InsertBeforeChild(b, XmlElement("a"));
  XmlNode* c = root.InsertAfterChild(b, XmlElement("c"));
  EXPECT_EQ(Children<XmlNode>(root), (Names{"a", "b", "c"}));
  EXPECT_EQ(root.FirstChild(), a);
  EXPECT_EQ(root.LastChild(), c);
  EXPECT_EQ(root.LinkEndChild(nullptr), nullptr);
  EXPECT_EQ(Children<XmlNode>(root), (Names{"a", "b", "c"}));

  XmlNode* first = root.ReplaceChild(a, XmlElement("A"));
  XmlNode* last = root.ReplaceChild(c, XmlElement("C"));
  EXPECT_EQ(Children<XmlNode>(root), (Names{"A", "b", "C"}));
  EXPECT_EQ(root.FirstChild(), first);
  EXPECT_EQ(root.LastChild(), last);

  EXPECT_TRUE(root.RemoveChild(first));
  EXPECT_TRUE(root.RemoveChild(last));
  EXPECT_EQ(Children<XmlNode>(root), (Names{"b"}));
  EXPECT_TRUE(root.RemoveChild(b));
  EXPECT_EQ(root.FirstChild(), nullptr);
  EXPECT_EQ(root.LastChild(), nullptr);

  XmlNode* only = root.InsertEndChild(XmlElement("only"));
  root.InsertBeforeChild(only, XmlElement("before"));
  root.InsertAfterChild(only, XmlElement("after"));
  EXPECT_EQ(Children<XmlNode>(root), (Names{"before", "only", "after"}));
  only->LinkEndChild(new XmlElement("grandchild"));
  root.Clear();
  EXPECT_EQ(root.FirstChild(), nullptr);
  EXPECT_EQ(root.LastChild(), nullptr);
  root.LinkEndChild(new XmlElement("again"));
  EXPECT_EQ(Children<XmlNode>(root), (Names{"again"}));
}

TEST(XmlLinks, XmlAttributeSetEnds) {
  XmlElement e("e");
  EXPECT_EQ(e.FirstAttribute(), nullptr);
  EXPECT_EQ(e.LastAttribute(), nullptr);
  e.SetAttribute("one", "1");
  EXPECT_EQ(e.FirstAttribute(), e.LastAttribute());
  EXPECT_EQ(e.FirstAttribute()->Next(), nullptr);
  EXPECT_EQ(e.FirstAttribute()->Previous(), nullptr);
  e.SetAttribute("two", "2");
  e.SetAttribute("three", "3");
  e.SetAttribute("TWO", "22");  // replaces, keeps its place
  std::vector<std::string> forward, backward;
  for (const XmlAttribute* a = e.FirstAttribute(); a != nullptr; a = a->Next())
    forward.push_back(Narrow(a->Name()) + "=" + Narrow(a->Value()));
  // Walking from the other end tests the Previous links, which the forward pass never touches.
  for (const XmlAttribute* a = e.LastAttribute(); a != nullptr; a = a->Previous())
    backward.push_back(Narrow(a->Name()));
  EXPECT_EQ(forward, (Names{"one=1", "two=22", "three=3"}));
  EXPECT_EQ(backward, (Names{"three", "two", "one"}));
  XmlAttribute loose("loose", "x");
  EXPECT_EQ(loose.Next(), nullptr);
  EXPECT_EQ(loose.Previous(), nullptr);
}

TEST(XmlLinks, BinaryAttributeSetEnds) {
  BinaryXMLNode node("n");
  EXPECT_EQ(node.FirstAttribute(), nullptr);
  EXPECT_EQ(node.LastAttribute(), nullptr);
  node.SetInt(BLWString(u"one"), 1);
  EXPECT_EQ(node.FirstAttribute(), node.LastAttribute());
  EXPECT_EQ(node.FirstAttribute()->Next(), nullptr);
  EXPECT_EQ(node.FirstAttribute()->Previous(), nullptr);
  node.SetInt(BLWString(u"two"), 2);
  node.SetInt(BLWString(u"three"), 3);
  // Takes out the middle of three, so one and three have to be joined directly, in both
  // directions.
  node.RemoveAttribute(BLWString(u"two"));
  EXPECT_EQ(node.GetAttributeCount(), 2);
  EXPECT_EQ(Narrow(node.FirstAttribute()->Name()), "one");
  EXPECT_EQ(node.FirstAttribute()->Next(), node.LastAttribute());
  EXPECT_EQ(node.LastAttribute()->Previous(), node.FirstAttribute());
  EXPECT_EQ(Narrow(node.LastAttribute()->Name()), "three");
  node.RemoveAttribute(BLWString(u"one"));
  node.RemoveAttribute(BLWString(u"three"));
  EXPECT_EQ(node.GetAttributeCount(), 0);
  EXPECT_EQ(node.FirstAttribute(), nullptr);
  // After the set was emptied a new attribute must become both ends again, with the count
  // restarting at 1.
  node.SetInt(BLWString(u"again"), 4);
  EXPECT_EQ(node.GetAttributeCount(), 1);
  EXPECT_EQ(node.FirstAttribute(), node.LastAttribute());
  BinaryXMLAttribute loose(BLWString(u"loose"));
  EXPECT_EQ(loose.Next(), nullptr);
  EXPECT_EQ(loose.Previous(), nullptr);
}

}  // namespace
