/*
 * Builds small XML trees in memory and checks what they answer about lookups, attributes, error
 * state, clones and edits. A tree owns the heap nodes given to LinkEndChild, while the insert and
 * replace calls copy their argument, so the tests go on with the returned pointer. ChildValues
 * shows the order of the children and ExpectConsistentLinks the pointers between them; edits are
 * checked with both. Errors are recorded in the document a node hangs under, so a test that looks
 * at one needs an XmlDocument at the top.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "baselib/xml/xmldocument.h"

namespace {

std::u16string U(const char16_t* s) { return s != nullptr ? std::u16string(s) : std::u16string(u"<null>"); }

std::vector<std::u16string> ChildValues(const XmlNode& node) {
  std::vector<std::u16string> values;
  for (const XmlNode* child = node.FirstChild(); child != nullptr; child = child->NextSibling())
    values.push_back(child->Value());
  return values;
}

// Checks the sibling links and parents of every child, both ways.
void ExpectConsistentLinks(const XmlNode& node) {
  // One step behind child, and null at the start, which also demands that the first child has no
  // previous sibling.
  const XmlNode* previous = nullptr;
  for (const XmlNode* child = node.FirstChild(); child != nullptr; child = child->NextSibling()) {
    EXPECT_EQ(child->Parent(), &node);
    EXPECT_EQ(child->PreviousSibling(), previous);
    previous = child;
  }
  EXPECT_EQ(node.LastChild(), previous);
}

TEST(XmlModel, LookupsIgnoreCase) {
  XmlDocument doc("test.xml");
  XmlElement* root = static_cast<XmlElement*>(doc.LinkEndChild(new XmlElement("config")));
  // Placed first on purpose: element lookups have to step over it, while IterateChildren with null
  // starts at it.
  root->LinkEndChild(new XmlComment());
  XmlElement* var = static_cast<XmlElement*>(root->LinkEndChild(new XmlElement("var")));
  XmlElement* other = static_cast<XmlElement*>(root->LinkEndChild(new XmlElement(u"other")));
  XmlElement* var2 = static_cast<XmlElement*>(root->LinkEndChild(new XmlElement("Var")));
  var->SetAttribute("name", "s_debug");

  EXPECT_EQ(doc.FirstChildElement("CONFIG"), root);
  EXPECT_EQ(root->FirstChild("VAR"), var);
  EXPECT_EQ(root->FirstChildElement(u"VAR"), var);
  EXPECT_EQ(root->FirstChildElement(), var);  // the comment is passed over
  EXPECT_EQ(var->NextSiblingElement(), other);
  // The search begins after var, skips other and meets Var; from var2 the same search finds
  // nothing, as it neither counts the node itself nor wraps round.
  EXPECT_EQ(var->NextSiblingElement("var"), var2);
  EXPECT_EQ(var->NextSibling(u"VAR"), var2);
  EXPECT_EQ(var2->NextSiblingElement("var"), nullptr);
  EXPECT_EQ(root->FirstChild("missing"), nullptr);
  // The cast selects the narrow overload. A null name finds nothing; it does not mean any child.
  EXPECT_EQ(root->FirstChild(static_cast<const char*>(nullptr)), nullptr);
  EXPECT_EQ(U(var->Attribute("NAME")), u"s_debug");
  // IterateChildren takes the child handled last: null asks for the first one, a child for the one
  // after it. With a name, siblings that do not match are passed over, so var leads to var2.
  EXPECT_EQ(root->IterateChildren(nullptr), root->FirstChild());
  EXPECT_EQ(root->IterateChildren(var), other);
  EXPECT_EQ(root->IterateChildren(u"var", nullptr), var);
  EXPECT_EQ(root->IterateChildren(u"var", var), var2);
  EXPECT_EQ(var->GetDocument(), &doc);
  EXPECT_EQ(doc.GetDocument(), &doc);
}

TEST(XmlModel, SetAttributeReplacesSameNameAnyCase) {
  XmlElement element("e");
  element.SetAttribute("Name", "first");
  element.SetAttribute("NAME", u"second");
  ASSERT_NE(element.FirstAttribute(), nullptr);
  EXPECT_EQ(element.FirstAttribute(), element.LastAttribute());
  EXPECT_EQ(U(element.FirstAttribute()->Name()), u"Name");  // spelled as first written
  EXPECT_EQ(U(element.Attribute("name")), u"second");

  element.SetAttribute(u"b", u"2");
  element.SetAttribute("c", 3);
  // The smallest int, written as a difference because 2147483648 does not fit an int. Its digits
  // cannot be had by negating the value as an int, which would overflow.
  element.SetAttribute("d", -2147483647 - 1);
  std::vector<std::u16string> names;
  for (const XmlAttribute* a = element.FirstAttribute(); a != nullptr; a = a->Next()) names.push_back(a->Name());
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Name", u"b", u"c", u"d"}));
  EXPECT_EQ(U(element.Attribute("c")), u"3");
  EXPECT_EQ(U(element.Attribute("d")), u"-2147483648");
  // Three steps back from d pass c and b and arrive at Name.
  EXPECT_EQ(element.LastAttribute()->Previous()->Previous()->Previous(), element.FirstAttribute());
  EXPECT_EQ(element.FirstAttribute()->Previous(), nullptr);
}

TEST(XmlModel, AttributeValuesAndIntegers) {
  XmlElement element("e");
  element.SetAttribute("empty", "");
  element.SetAttribute("mixed", "12abc");
  element.SetAttribute("letters", "abc");
  element.SetAttribute("negative", " -7");
  element.SetAttribute("huge", "99999999999");

  EXPECT_EQ(U(element.Attribute("empty")), u"");
  EXPECT_EQ(element.Attribute("absent"), nullptr);

  // Reading stops at the first character that is no digit (12abc gives 12), skips leading blanks,
  // and caps large values at 2147483647. Text without digits and a missing attribute both store 0,
  // so only the returned pointer tells them apart.
  struct Case {
    const char* name;
    int expected;
    bool present;
  } cases[] = {{"mixed", 12, true},     {"letters", 0, true},         {"negative", -7, true},
               {"huge", 2147483647, true}, {"absent", 0, false}, {"empty", 0, true}};
  for (const Case& c : cases) {
    // 555 is none of the expected results, so a call that leaves value untouched is noticed.
    int value = 555;
    const char16_t* text = element.Attribute(c.name, &value);
    EXPECT_EQ(text != nullptr, c.present) << c.name;
    EXPECT_EQ(value, c.expected) << c.name;
    value = 555;
    // The same lookup through the overload for wide names, which must agree with the narrow one.
    element.Attribute(XmlString(c.name).c_str(), &value);
    EXPECT_EQ(value, c.expected) << c.name;
  }
  EXPECT_NE(element.Attribute("mixed", nullptr), nullptr);
}

TEST(XmlModel, ElementWithoutDocumentRecordsNothing) {
  XmlElement loose("loose");
  EXPECT_EQ(loose.GetDocument(), nullptr);
  EXPECT_EQ(loose.Parse(u"no tag here"), nullptr);  // fails; no document to tell

  XmlDocument doc;
  // The same text as above, but now the element has a document over it, which receives the
  // failure.
  XmlElement* linked = static_cast<XmlElement*>(doc.LinkEndChild(new XmlElement("linked")));
  EXPECT_EQ(linked->Parse(u"no tag here"), nullptr);
  EXPECT_TRUE(doc.Error());
  EXPECT_EQ(doc.ErrorId(), XmlDocument::kErrorParsingElement);
}

TEST(XmlModel, ErrorStateSetOnlyBySetError) {
  XmlDocument doc;
  EXPECT_FALSE(doc.Error());
  EXPECT_EQ(doc.ErrorId(), 0);
  doc.SetError(XmlDocument::kErrorReadingEndTag);
  EXPECT_TRUE(doc.Error());
  EXPECT_EQ(doc.ErrorId(), 9);
  EXPECT_EQ(U(doc.ErrorDesc()), u"Error reading end tag.");
  doc.SetError(XmlDocument::kNoError);  // sets, never clears the flag
  EXPECT_TRUE(doc.Error());
  EXPECT_EQ(U(doc.ErrorDesc()), u"No error");
  // A code outside the table gets a general text.
  EXPECT_EQ(U(XmlDocument::ErrorText(99)), u"Error");
}

TEST(XmlModel, CloneCopiesTreeUserDataAndErrorTextButNotCode) {
  XmlDocument doc("a.xml");
  XmlElement* root = static_cast<XmlElement*>(doc.LinkEndChild(new XmlElement("root")));
  root->SetAttribute("x", "1");
  root->SetAttribute("y", "2");
  root->SetUserData(0xDEADBEEF);
  root->LinkEndChild(new XmlText(u"hello"));
  XmlElement* child = static_cast<XmlElement*>(root->LinkEndChild(new XmlElement("child")));
  // Two levels down and not an element, so the clone has to go deep and keep each node's kind.
  child->LinkEndChild(new XmlDeclaration("1.0", "UTF-8", "yes"));
  doc.SetError(XmlDocument::kErrorReadingElementValue);

  XmlNode* copy = doc.Clone();
  ASSERT_NE(copy, nullptr);
  XmlDocument* docCopy = static_cast<XmlDocument*>(copy);
  EXPECT_EQ(copy->Parent(), nullptr);
  EXPECT_EQ(U(copy->Value()), u"a.xml");
  EXPECT_TRUE(docCopy->Error());
  // The flag and the text come along, but the code starts again at 0, so a clone's ErrorId cannot
  // tell what went wrong.
  EXPECT_EQ(docCopy->ErrorId(), 0);
  EXPECT_EQ(U(docCopy->ErrorDesc()), u"Error reading Element value.");

  // Writing both trees out compares names, attributes and order in one step.
  XmlString original(u""), cloned(u"");
  original << doc;
  cloned << *copy;
  EXPECT_EQ(std::u16string(cloned.c_str()), std::u16string(original.c_str()));
  const XmlElement* rootCopy = copy->FirstChildElement("root");
  ASSERT_NE(rootCopy, nullptr);
  EXPECT_NE(rootCopy, root);
  EXPECT_EQ(rootCopy->GetUserData(), 0xDEADBEEFu);
  // The copy's nodes must lead up to the copy; a parent pointer still aimed at the source would
  // return doc.
  EXPECT_EQ(rootCopy->GetDocument(), docCopy);
  const XmlNode* declaration = rootCopy->FirstChildElement("child")->FirstChild();
  ASSERT_EQ(declaration->Type(), XmlNode::kDeclaration);
  EXPECT_EQ(U(static_cast<const XmlDeclaration*>(declaration)->Encoding()), u"UTF-8");
  ExpectConsistentLinks(*rootCopy);
  delete copy;
}

TEST(XmlModel, EditingByReference) {
  XmlElement root("root");
  XmlNode* b = root.LinkEndChild(new XmlElement("b"));
  // Plain locals serve as patterns: the tree stores copies, so they can be const and a can be
  // passed again below.
  const XmlElement a("a"), c("c"), d("d"), e("e");
  EXPECT_NE(root.InsertBeforeChild(b, a), nullptr);
  XmlNode* cNode = root.InsertAfterChild(b, c);
  ASSERT_NE(cNode, nullptr);
  EXPECT_EQ(U(root.InsertEndChild(d)->Value()), u"d");
  EXPECT_EQ(ChildValues(root), (std::vector<std::u16string>{u"a", u"b", u"c", u"d"}));
  ExpectConsistentLinks(root);

  XmlNode* eNode = root.ReplaceChild(b, e);
  ASSERT_NE(eNode, nullptr);
  // The last child is d at this point, which leaves a, e and c.
  EXPECT_TRUE(root.RemoveChild(root.LastChild()));
  EXPECT_EQ(ChildValues(root), (std::vector<std::u16string>{u"a", u"e", u"c"}));
  ExpectConsistentLinks(root);

  // A reference that is not a child changes nothing.
  XmlElement stranger("stranger");
  EXPECT_EQ(root.InsertBeforeChild(&stranger, a), nullptr);
  EXPECT_EQ(root.InsertAfterChild(nullptr, a), nullptr);
  EXPECT_EQ(root.ReplaceChild(&stranger, a), nullptr);
  EXPECT_FALSE(root.RemoveChild(&stranger));
  EXPECT_EQ(ChildValues(root), (std::vector<std::u16string>{u"a", u"e", u"c"}));

  root.Clear();
  EXPECT_EQ(root.FirstChild(), nullptr);
  EXPECT_EQ(root.LastChild(), nullptr);
}

TEST(XmlModel, VeryDeepTreeIsDestroyedWithoutRecursion) {
  XmlDocument* doc = new XmlDocument();
  XmlNode* node = doc;
  // Each pass hangs the new element under the previous one, so the tree is a single chain 300000
  // levels deep.
  for (int i = 0; i < 300000; ++i) node = node->LinkEndChild(new XmlElement("n"));
  delete doc;  // would overflow the stack if destruction recursed
  SUCCEED();
}

}  // namespace
