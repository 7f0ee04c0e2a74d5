/*
 * Checks the binary XML tree classes against a byte format that the tests spell out by hand. Small
 * helpers append little-endian numbers and counted 16-bit text to a byte vector, and one sample
 * document built from them is shared by the tests for reading, writing, damage, cloning and
 * conversion. Data mostly goes round in a circle: bytes are read into a tree, or a tree is built
 * by calls, then the tree is written back and compared byte for byte or looked up by name. The
 * remaining tests cover sizes, nesting depth, editing and typed attributes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "baselib/xml/binaryxmldocument.h"
#include "baselib/xml/xmldocument.h"
#include "tests/support/narrow.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Little-endian pieces of hand-written vectors.
void U32(Bytes& b, uint32_t v) {
  // Lowest byte first whatever the host's byte order: 0x3FC00000 is appended as 00 00 C0 3F.
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Text(Bytes& b, const char* ascii) {
  const std::string s(ascii);
  // The length counts characters, not bytes, and no terminator follows. "hi" becomes 02 00 00 00
  // 68 00 69 00, 8 bytes in total.
  U32(b, static_cast<uint32_t>(s.size()));
  for (char c : s) {
    b.push_back(static_cast<uint8_t>(c));
    // The high byte of the 16-bit unit. A constant zero is right just for ASCII input, so other
    // text cannot be built with this helper.
    b.push_back(0);
  }
}

Bytes Written(const BinaryXMLBase& node) {
  // The buffer is exactly as large as GetSize() promises, so each use also checks that GetSize()
  // and Write() agree. A mismatch is recorded but does not stop the test, since gtest's ASSERT
  // macros cannot be used in a function that returns a value.
  Bytes bytes(static_cast<size_t>(node.GetSize()));
  EXPECT_EQ(node.Write(bytes.data(), static_cast<int64_t>(bytes.size())), static_cast<int64_t>(bytes.size()));
  return bytes;
}

std::vector<std::string> ChildNames(const BinaryXMLBase& node) {
  std::vector<std::string> names;
  // Walks one level by sibling links, so the names come in document order and grandchildren are
  // left out.
  for (const BinaryXMLBase* c = node.FirstChild(); c != nullptr; c = c->NextSibling())
    names.push_back(Narrow(c->Name()));
  return names;
}

// Document "d": element "e" holding element "f" (attribute "i" = 5) and then
// its own attributes: float, double, text and one of an unknown type.
Bytes Vector() {
  // The root is a name and a child count, with no kind before it and no attribute count after it.
  // A child element is kind, name, child count, its children, then attribute count and attributes.
  // The whole is 120 bytes, and other tests rely on the sizes at its end, so a change here must be
  // carried over to them.
  Bytes b;
  Text(b, "d");
  U32(b, 1);  // children of d
  U32(b, 1);  // kind: element
  Text(b, "e");
  U32(b, 1);  // children of e
  U32(b, 1);
  Text(b, "f");
  U32(b, 0);  // no children
  U32(b, 1);  // f's attributes
  Text(b, "i");
  U32(b, 1);
  U32(b, 5);
  U32(b, 4);  // e's attributes, after its descendants
  Text(b, "x");
  U32(b, 2);
  U32(b, 0x3FC00000);  // 1.5f
  Text(b, "y");
  U32(b, 3);
  // The low half of the 64-bit value comes first; 2.5 is 0x4004000000000000, so that half is zero.
  U32(b, 0);
  U32(b, 0x40040000);  // 2.5
  Text(b, "s");
  U32(b, 4);
  Text(b, "hi");
  Text(b, "u");
  U32(b, 9);  // unknown type: nothing follows
  return b;
}

TEST(BinaryXML, ReadsAndWritesHandWrittenVector) {
  const Bytes vector = Vector();
  BinaryXMLDocument doc;
  ASSERT_TRUE(doc.ReadBytes(vector.data(), static_cast<int64_t>(vector.size())));
  EXPECT_EQ(Narrow(doc.Name()), "d");
  const BinaryXMLNode* e = doc.FindChild("e");
  ASSERT_NE(e, nullptr);
  // The stored name is "f": lookup ignores case and also takes a wide name.
  const BinaryXMLNode* f = e->FindChild(u"F");
  ASSERT_NE(f, nullptr);
  int i = 0;
  EXPECT_TRUE(f->GetInt("i", &i));
  EXPECT_EQ(i, 5);
  float x = 0;
  double y = 0;
  BLWString s;
  EXPECT_TRUE(e->GetFloat("x", &x));
  EXPECT_EQ(x, 1.5f);
  EXPECT_TRUE(e->GetDouble("y", &y));
  EXPECT_EQ(y, 2.5);
  EXPECT_TRUE(e->GetWString("s", &s));
  EXPECT_EQ(Narrow(s), "hi");
  ASSERT_NE(e->LastAttribute(), nullptr);
  // The unknown type number is kept as read, which the byte comparison below needs in order to
  // succeed.
  EXPECT_EQ(e->LastAttribute()->Type(), 9);
  EXPECT_EQ(e->GetAttributeCount(), 4);

  EXPECT_EQ(doc.GetSize(), static_cast<int64_t>(vector.size()));
  EXPECT_EQ(Written(doc), vector);

  // Writing into too small a buffer fails instead of running past it.
  Bytes small(vector.size() - 1);
  EXPECT_EQ(doc.Write(small.data(), static_cast<int64_t>(small.size())), -1);
}

TEST(BinaryXML, BuiltTreeWritesTheSameBytes) {
  BinaryXMLDocument doc(u"d");
  BinaryXMLNode e("e");
  BinaryXMLNode f("f");
  // Attributes are set on f before it is linked into e, and on e before it is linked into the
  // root. The node in the tree is the one LinkEndChild returns, not the argument, so later changes
  // to the argument would not show up in the output.
  f.SetInt("i", 5);
  e.LinkEndChild(f);
  e.SetFloat("x", 1.5f);
  e.SetDouble(u"y", 2.5);
  e.SetAttribute("s", "hi");
  doc.LinkEndChild(e);
  Bytes expected = Vector();
  // Without the attribute of an unknown type, which code cannot make.
  expected.erase(expected.end() - 10, expected.end());
  // The attributes x, y and s take 14 + 18 + 18 = 50 bytes, and the count before them takes 4, so
  // its low byte is at 110 - 54 = 56. The erase has to come first, as the index is taken from the
  // shortened size.
  expected[expected.size() - 50 - 4] = 3;  // e's attribute count, before x, y and s
  EXPECT_EQ(Written(doc), expected);
}

TEST(BinaryXML, SizesOfPieces) {
  BinaryXMLAttribute a(u"abc");
  // Name length, three characters of 2 bytes, then the type, which is written even when no value
  // is set.
  EXPECT_EQ(a.GetSize(), 4 + 6 + 4);  // no value
  a.SetInt(1);
  EXPECT_EQ(a.GetSize(), 4 + 6 + 4 + 4);
  // Each setter replaces the former value, so the size holds 8 bytes for the double and not 4 + 8.
  a.SetDouble(1);
  EXPECT_EQ(a.GetSize(), 4 + 6 + 4 + 8);
  a.SetString(u"hello");
  EXPECT_EQ(a.GetSize(), 4 + 6 + 4 + 4 + 10);
  BinaryXMLDocument empty(u"mod:testdoc.z4p");
  const Bytes bytes = Written(empty);
  Bytes expected;
  // A document without children is just its name and a zero count: 4 + 30 + 4 = 38 bytes.
  Text(expected, "mod:testdoc.z4p");
  U32(expected, 0);
  EXPECT_EQ(bytes, expected);
}

TEST(BinaryXML, DamagedDataFailsWithoutReadingPastTheEnd) {
  const Bytes vector = Vector();
  // Every cut and one byte too many.
  for (size_t size = 0; size < vector.size(); ++size) {
    // The cut is copied into a vector of its own, so the memory really ends there and a memory
    // checker can notice a read beyond it. Size 0 is included, where data() may be null.
    const Bytes cut(vector.begin(), vector.begin() + static_cast<long>(size));
    BinaryXMLDocument doc;
    EXPECT_FALSE(doc.ReadBytes(cut.data(), static_cast<int64_t>(cut.size()))) << size;
  }
  Bytes longer = vector;
  // ReadBytes must use up the buffer exactly; one leftover byte is enough to make it fail.
  longer.push_back(0);
  BinaryXMLDocument doc;
  EXPECT_FALSE(doc.ReadBytes(longer.data(), static_cast<int64_t>(longer.size())));

  // Counts and lengths beyond what is left fail before anything is made.
  struct Case {
    // Printed with a failed expectation to tell the cases apart.
    const char* what;
    Bytes bytes;
  };
  std::vector<Case> cases;
  Bytes b;
  U32(b, 0xFFFFFFFF);
  // The vector is copied into the case, so b can be cleared and used again for the next one.
  cases.push_back({"name length", b});
  b.clear();
  Text(b, "d");
  U32(b, 0x7FFFFFFF);
  cases.push_back({"child count", b});
  b.clear();
  Text(b, "d");
  U32(b, 1);
  U32(b, 1);
  Text(b, "e");
  U32(b, 0);
  // An attribute takes at least 8 bytes, an empty name and a type, so this count could never fit
  // in the zero bytes that remain.
  U32(b, 0x10000000);
  cases.push_back({"attribute count", b});
  b.clear();
  Text(b, "d");
  U32(b, 1);
  U32(b, 1);
  Text(b, "e");
  U32(b, 0);
  U32(b, 1);
  Text(b, "a");
  U32(b, 4);
  // A length in characters: doubled to bytes it is 0x80000000, more than a signed 32-bit integer
  // can hold, so the check must not be done in that width.
  U32(b, 0x40000000);
  cases.push_back({"text length", b});
  for (const Case& c : cases) {
    BinaryXMLDocument damaged;
    EXPECT_FALSE(damaged.ReadBytes(c.bytes.data(), static_cast<int64_t>(c.bytes.size()))) << c.what;
  }
}

TEST(BinaryXML, UnknownChildKindMakesNothing) {
  Bytes b;
  Text(b, "d");
  // Three entries are announced but two nodes result. The unknown kind uses up one of the count
  // and no bytes beyond its own 4.
  U32(b, 3);
  U32(b, 7);  // unknown: the next kind follows at once
  U32(b, 0);  // a document node as a child
  Text(b, "inner");
  U32(b, 0);
  U32(b, 1);
  Text(b, "e");
  U32(b, 0);
  U32(b, 0);
  BinaryXMLDocument doc;
  ASSERT_TRUE(doc.ReadBytes(b.data(), static_cast<int64_t>(b.size())));
  EXPECT_EQ(ChildNames(doc), (std::vector<std::string>{"inner", "e"}));
  EXPECT_EQ(doc.GetChildCount(), 2);
  EXPECT_EQ(doc.FirstChild()->Type(), BinaryXMLBase::kDocument);
  EXPECT_EQ(doc.FindChild("inner"), nullptr);  // documents are passed over
  // The document node "inner" is skipped, which leaves "e", the last child.
  EXPECT_EQ(doc.FirstChildElement(), doc.LastChild());
}

TEST(BinaryXML, NestingIsLimited) {
  const auto chain = [](int depth) {
    Bytes b;
    Text(b, "d");
    // Each level adds 14 bytes: the parent's child count, the kind and the one-letter name. The
    // zero after the loop is the child count of the innermost node.
    for (int i = 0; i < depth; ++i) {
      U32(b, 1);
      U32(b, 0);  // a document node: no attribute set to follow
      Text(b, "n");
    }
    U32(b, 0);
    return b;
  };
  BinaryXMLDocument ok;
  // The limit counts nodes below the root, so exactly this many nested levels are still accepted.
  const Bytes allowed = chain(kBinaryXMLMaxDepth);
  EXPECT_TRUE(ok.ReadBytes(allowed.data(), static_cast<int64_t>(allowed.size())));
  BinaryXMLDocument deep;
  const Bytes tooDeep = chain(100000);
  EXPECT_FALSE(deep.ReadBytes(tooDeep.data(), static_cast<int64_t>(tooDeep.size())));
  // What was read before the failure stays within the limit, so it reads back.
  const Bytes partial = Written(deep);
  BinaryXMLDocument again;
  // A failed read keeps the nodes made so far instead of emptying the document, and they must
  // still form a writable tree.
  EXPECT_TRUE(again.ReadBytes(partial.data(), static_cast<int64_t>(partial.size())));
}

TEST(BinaryXML, TreeEditing) {
  BinaryXMLDocument root;
  BinaryXMLBase* element1 = root.LinkEndChild(BinaryXMLNode("element1"));
  BinaryXMLBase* element2 = root.LinkEndChild(BinaryXMLNode(u"element2"));
  BinaryXMLBase* element3 = element1->LinkEndChild(BinaryXMLNode("element3"));
  // By last digit the order goes 1 2, then 4 1 2, 4 5 1 2, 4 5 1 2 7, 4 5 1 2 6 7, and after the
  // replacement 4 5 1 8 6 7. Removing element7 leaves 4 5 1 8 6. Inserting twice at the same
  // anchor puts the later node next to it.
  root.InsertBeforeChild(element1, BinaryXMLNode("element4"));
  root.InsertBeforeChild(element1, BinaryXMLNode("element5"));
  root.InsertAfterChild(element2, BinaryXMLNode("element7"));
  root.InsertAfterChild(element2, BinaryXMLNode("element6"));
  root.ReplaceChild(element2, BinaryXMLNode("element8"));
  EXPECT_TRUE(root.RemoveChild(root.LastChild("element7")));
  EXPECT_EQ(ChildNames(root),
            (std::vector<std::string>{"element4", "element5", "element1", "element8", "element6"}));
  EXPECT_EQ(root.GetChildCount(), 5);
  EXPECT_EQ(Narrow(root.FirstChild()->Name()), "element4");
  EXPECT_EQ(Narrow(root.LastChild()->Name()), "element6");
  EXPECT_EQ(element3->Parent(), element1);

  BinaryXMLNode stranger("stranger");
  // A null anchor, or one that is not a child of this node, is refused with a null or false result
  // and the tree stays unchanged.
  EXPECT_EQ(root.InsertBeforeChild(nullptr, stranger), nullptr);
  EXPECT_EQ(root.InsertBeforeChild(&stranger, stranger), nullptr);
  EXPECT_FALSE(root.RemoveChild(&stranger));
  EXPECT_EQ(root.GetChildCount(), 5);

  // Lookups on the tree, also after a save and a load.
  const Bytes bytes = Written(root);
  BinaryXMLDocument loaded;
  ASSERT_TRUE(loaded.ReadBytes(bytes.data(), static_cast<int64_t>(bytes.size())));
  BinaryXMLNode* loaded1 = loaded.FindChild("element1");
  ASSERT_NE(loaded1, nullptr);
  EXPECT_NE(loaded1->FindChild("element3"), nullptr);
  // A second "element1" ahead of the loaded one makes the search direction visible: LastChild and
  // PreviousSibling search backwards and must meet the loaded one first.
  loaded.InsertBeforeChild(loaded1, BinaryXMLNode("element1"));
  EXPECT_EQ(loaded.LastChild("element1"), loaded1);
  EXPECT_EQ(loaded.FirstChild("not existant"), nullptr);
  EXPECT_EQ(loaded.FindChild("not existant"), nullptr);
  EXPECT_EQ(loaded1->Type(), BinaryXMLBase::kElement);
  EXPECT_EQ(loaded.Type(), BinaryXMLBase::kDocument);
  BinaryXMLBase* loaded8 = loaded1->NextSibling();
  EXPECT_EQ(Narrow(loaded8->Name()), "element8");
  EXPECT_EQ(loaded8->NextSibling(), loaded.LastChild());
  EXPECT_EQ(loaded.LastChild()->PreviousSibling("element1"), loaded1);
  // element3 exists, but as a child of element1; sibling searches do not descend.
  EXPECT_EQ(loaded.LastChild()->PreviousSibling("element3"), nullptr);
  EXPECT_EQ(loaded8->NextSiblingElement(), loaded.LastChild());
  EXPECT_EQ(loaded8->NextSiblingElement("element6"), loaded.LastChild());
  EXPECT_EQ(loaded8->FirstChildElement(), nullptr);
  EXPECT_EQ(loaded1->FirstChildElement(), loaded1->FindChild("element3"));
}

TEST(BinaryXML, AttributesThroughEveryOverload) {
  BinaryXMLNode node("n");
  node.SetAttribute("a1", "narrow");
  node.SetAttribute("a2", u"wide");
  node.SetAttribute(u"a3", u"wide name");
  node.SetAttribute("a4", BLString("blstring"));
  node.SetAttribute(u"a5", BLWString(u"blwstring"));
  // The two escaped bytes are UTF-8 for U+00E9, so narrow text has to be decoded and not widened
  // byte by byte.
  node.SetAttribute("a6", "caf\xC3\xA9");
  node.SetInt("a7", 8);
  node.SetInt(u"a8", 9);
  node.SetFloat("a9", 10.1f);
  node.SetFloat(u"a10", 11.11f);
  node.SetDouble("a11", 12.12);
  node.SetDouble(u"a12", 13.13);
  node.SetBool("a13", true);

  const Bytes bytes = Written(node);
  BinaryXMLNode loaded;
  // Read works on a single node and returns the number of bytes used, where ReadBytes returns
  // success or failure.
  ASSERT_EQ(loaded.Read(bytes.data(), static_cast<int64_t>(bytes.size())), static_cast<int64_t>(bytes.size()));
  BLString narrow;
  BLWString wide;
  EXPECT_TRUE(loaded.GetString("a1", &narrow));
  EXPECT_STREQ(narrow.c_str(), "narrow");
  // Values are stored independently of the overload that set them: text set as narrow can be read
  // as wide and the other way round, and names match in any case.
  EXPECT_TRUE(loaded.GetWString(u"A2", &wide));
  EXPECT_EQ(Narrow(wide), "wide");
  EXPECT_TRUE(loaded.GetString(u"a3", &narrow));
  EXPECT_STREQ(narrow.c_str(), "wide name");
  EXPECT_TRUE(loaded.GetString("a4", &narrow));
  EXPECT_STREQ(narrow.c_str(), "blstring");
  EXPECT_TRUE(loaded.GetWString("a5", &wide));
  EXPECT_EQ(Narrow(wide), "blwstring");
  EXPECT_TRUE(loaded.GetWString("a6", &wide));
  EXPECT_EQ(std::u16string(wide.c_str()), u"caf\u00E9");
  int i = 0;
  EXPECT_TRUE(loaded.GetInt("a7", &i));
  EXPECT_EQ(i, 8);
  EXPECT_TRUE(loaded.GetInt("a8", &i));
  EXPECT_EQ(i, 9);
  float f = 0;
  EXPECT_TRUE(loaded.GetFloat("a9", &f));
  // Exact comparison is right here, because the value is stored in binary and never passes through
  // decimal text.
  EXPECT_EQ(f, 10.1f);
  EXPECT_TRUE(loaded.GetFloat("a10", &f));
  EXPECT_EQ(f, 11.11f);
  double d = 0;
  EXPECT_TRUE(loaded.GetDouble("a11", &d));
  EXPECT_EQ(d, 12.12);
  EXPECT_TRUE(loaded.GetDouble("a12", &d));
  EXPECT_EQ(d, 13.13);
  bool b = false;
  EXPECT_TRUE(loaded.GetBool("a13", &b));
  EXPECT_TRUE(b);

  // No conversion between types; the output stays as it was.
  i = 77;
  EXPECT_FALSE(loaded.GetInt("a9", &i));
  EXPECT_EQ(i, 77);
  wide = u"unchanged";
  EXPECT_FALSE(loaded.GetWString("a7", &wide));
  EXPECT_EQ(Narrow(wide), "unchanged");
  EXPECT_FALSE(loaded.GetDouble("a9", &d));
  EXPECT_FALSE(loaded.GetFloat("missing", &f));
  // GetBool differs from the other getters checked here: on a wrong type or a missing name it sets
  // the output to false. Starting from true makes that visible.
  b = true;
  EXPECT_FALSE(loaded.GetBool("a1", &b));
  EXPECT_FALSE(b);
  b = true;
  EXPECT_FALSE(loaded.GetBool("missing", &b));
  EXPECT_FALSE(b);

  // A setter replaces the type of an existing attribute.
  loaded.SetInt("A1", 3);
  EXPECT_FALSE(loaded.GetString("a1", &narrow));
  EXPECT_TRUE(loaded.GetInt("a1", &i));
  EXPECT_EQ(i, 3);
  EXPECT_EQ(loaded.GetAttributeCount(), 13);
}

TEST(BinaryXML, RemovingAttributes) {
  BinaryXMLNode node("element1");
  node.SetAttribute("a1", "1");
  node.SetInt("a7", 7);
  node.SetDouble("a13", 13);
  EXPECT_EQ(Narrow(node.FirstAttribute()->Name()), "a1");
  EXPECT_EQ(Narrow(node.LastAttribute()->Name()), "a13");
  // Removing the tail has to move LastAttribute back to the one before it. An absent name further
  // down is ignored.
  node.RemoveAttribute("a13");
  EXPECT_EQ(Narrow(node.LastAttribute()->Name()), "a7");
  node.RemoveAttribute("absent");
  node.RemoveAttribute("A7");
  node.RemoveAttribute("a1");
  EXPECT_EQ(node.FirstAttribute(), nullptr);
  EXPECT_EQ(node.LastAttribute(), nullptr);
  EXPECT_EQ(node.GetAttributeCount(), 0);
  Bytes expected;
  Text(expected, "element1");
  U32(expected, 0);
  U32(expected, 0);
  EXPECT_EQ(Written(node), expected);
}

TEST(BinaryXML, CloneSkipsAttributesWithoutValue) {
  const Bytes vector = Vector();
  BinaryXMLDocument doc;
  ASSERT_TRUE(doc.ReadBytes(vector.data(), static_cast<int64_t>(vector.size())));
  // The copy belongs to the caller, which deletes it at the end of the test.
  BinaryXMLBase* copy = doc.Clone();
  ASSERT_NE(copy, nullptr);
  const BinaryXMLNode* e = copy->FindChild("e");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->GetAttributeCount(), 3);
  // The difference is the attribute "u", which has a type but no value: 6 bytes of name and 4 of
  // type.
  EXPECT_EQ(copy->GetSize(), doc.GetSize() - 10);
  EXPECT_NE(e->FindChild("f"), nullptr);
  delete copy;
}

TEST(BinaryXML, ToXml) {
  BinaryXMLDocument doc(u"mod:tinydoc.z4p");
  BinaryXMLNode element1("element1");
  element1.SetInt("i", -8);
  element1.SetFloat("f", 10.1f);
  element1.SetDouble("d", 12.12);
  element1.SetAttribute("s", u"text \u00E9");
  element1.LinkEndChild(BinaryXMLNode("element3"));
  doc.LinkEndChild(element1);
  doc.LinkEndChild(BinaryXMLDocument(u"inner"));

  XmlDocument xml;
  EXPECT_TRUE(doc.ToXml(xml));
  EXPECT_EQ(std::u16string(xml.Value()), u"mod:tinydoc.z4p");
  XmlString compact(u"");
  compact << *xml.FirstChild();
  // Float and double are written with six digits after the point, attributes keep the order in
  // which they were set, and an element without children is closed in place.
  EXPECT_EQ(std::u16string(compact.c_str()),
            u"<element1 i=\"-8\" f=\"10.100000\" d=\"12.120000\" s=\"text \u00E9\"><element3 /></element1>");
  ASSERT_NE(xml.LastChild(), nullptr);
  EXPECT_EQ(xml.LastChild()->Type(), XmlNode::kDocument);

  // An attribute without a known type: an empty value, and the conversion fails.
  const Bytes vector = Vector();
  BinaryXMLDocument withUnknown;
  ASSERT_TRUE(withUnknown.ReadBytes(vector.data(), static_cast<int64_t>(vector.size())));
  XmlDocument partial;
  // A false result does not mean an empty output: conversion carries on past the unknown
  // attribute, so the others and the child "f" are still there.
  EXPECT_FALSE(withUnknown.ToXml(partial));
  const XmlElement* e = partial.FirstChildElement("e");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(std::u16string(e->Attribute("u")), u"");
  EXPECT_EQ(std::u16string(e->Attribute("s")), u"hi");
  EXPECT_NE(e->FirstChildElement("f"), nullptr);
}

}  // namespace
