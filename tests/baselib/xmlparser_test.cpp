/*
 * Feeds XML text to XmlDocument::Parse and checks the resulting tree, the error code and message,
 * or the text written back. ParseInto converts a UTF-8 literal and parses it, Printed gives the
 * indented form and ParsedCompact the one made by the stream operator; results are narrowed by
 * ParsedN so that they compare with plain literals. The nothrow operator new is replaced so that
 * gFailAfter can make a chosen node or attribute allocation fail. Whoever sets that counter must
 * put it back to -1 before going on, or later allocations on the thread fail as well.
 */
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "baselib/strings/blstring.h"
#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmlsyntax.h"

// Nothrow allocations of single objects (nodes and attributes) fail once the
// countdown reaches zero; a negative countdown never fails.
static thread_local int gFailAfter = -1;

// Replaces the global nothrow form for the whole program, so nothrow allocations in the library
// pass through here too. Ordinary new, as the tests use for their own nodes, is not counted.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  // Tested before counting down, so a start value of 2 lets two allocations succeed and fails the
  // third and all after it, because the counter stays at 0 until it is reset.
  if (gFailAfter == 0) return nullptr;
  if (gFailAfter > 0) --gFailAfter;
  // The function is noexcept, so a bad_alloc that got out would terminate the program; it becomes
  // the null that nothrow callers expect.
  try {
    return ::operator new(size);
  } catch (...) {
    return nullptr;
  }
}

namespace {

// Null is shown as a text of its own, so a missing value fails a comparison instead of crashing
// it.
std::string ParsedN(const char16_t* s) {
  return s != nullptr ? std::string(BLString(s).c_str()) : std::string("<null>");
}

// Parses UTF-8 text into doc.
const char16_t* ParseInto(XmlDocument& doc, const char* text, XmlString* keep) {
  *keep = XmlString(text);
  // Parses the caller's string and not a local one, so a returned pointer into the text stays
  // valid after this function ends.
  return doc.Parse(keep->c_str());
}

std::string Printed(const XmlNode& node) {
  XmlString out(u"");
  node.Print(out, 0);
  return ParsedN(out.c_str());
}

std::string ParsedCompact(const XmlNode& node) {
  XmlString out(u"");
  out << node;
  return ParsedN(out.c_str());
}

std::vector<std::string> ParsedChildValues(const XmlNode& node) {
  std::vector<std::string> values;
  for (const XmlNode* child = node.FirstChild(); child != nullptr; child = child->NextSibling())
    values.push_back(ParsedN(child->Value()));
  return values;
}

// The code is a plain number, not the enum name, so renumbering the error constants makes a test
// fail.
struct ErrorCase {
  const char* text;
  int code;
  const char* message;
};

// The code that remains is the last one recorded. A wrong end tag on the outermost element leaves
// 9, but the same mistake one level down ends as 6, because the enclosing element then reports
// that its value could not be read.
TEST(XmlParser, ErrorCodesAndMessages) {
  const ErrorCase cases[] = {
      {"", 13, "Error document empty."},
      {"<a", 5, "Failed to read Element name"},
      {"<\xC3\xA9/>", 5, "Failed to read Element name"},  // a letter, but not one a name may start with
      {"<a>", 6, "Error reading Element value."},
      {"<a><b></c></a>", 6, "Error reading Element value."},
      {"<a><b><c></d></b></a>", 6, "Error reading Element value."},
      {"<a></b>", 9, "Error reading end tag."},
      {"<a/b>", 8, "Error: empty tag."},
      {"<a x=\"1\" ", 7, "Error reading Attributes."},
      {"<a x=\"1\"", 4, "Error parsing Element."},
      {"<a x>", 4, "Error parsing Element."},  // the attribute's 7, then the element's 4
      {"<a 1=\"1\">", 4, "Error parsing Element."},
      {"<if platform=\"LINUX\"></if>", 4, "Error parsing Element."},
      {"<if platform=\"LINUX\">text only</if>", 4, "Error parsing Element."},
      {"<if platform=\"WINDOWS\"><a/>", 4, "Error parsing Element."},  // no closing tag
      {"<r><if platform=\"LINUX\"></if></r>", 6, "Error reading Element value."},
  };
  // A fresh document for each case, since the error flag is not cleared by SetError and would
  // carry over.
  for (const ErrorCase& c : cases) {
    XmlDocument doc;
    XmlString text;
    ParseInto(doc, c.text, &text);
    EXPECT_TRUE(doc.Error()) << c.text;
    EXPECT_EQ(doc.ErrorId(), c.code) << c.text;
    EXPECT_EQ(ParsedN(doc.ErrorDesc()), c.message) << c.text;
  }
}

// Calls Parse on single nodes with text that does not fit their kind, which reaches errors that
// parsing a whole document would hardly produce.
TEST(XmlParser, NodeKindErrorsOnTheirOwnDocument) {
  struct Case {
    XmlNode* node;
    const char16_t* text;
    int code;
    const char* message;
  } cases[] = {
      {new XmlUnknown(), u"x", 10, "Error parsing Unknown."},
      {new XmlComment(), u"<!- x -->", 11, "Error parsing Comment."},
      {new XmlDeclaration(), u"<?XML version=\"1.0\"?>", 12, "Error parsing Declaration."},
      {new XmlElement(""), u"a>", 4, "Error parsing Element."},
  };
  for (const Case& c : cases) {
    XmlDocument doc;
    // Linking comes first: the node finds the document to report to through its parent. The
    // document also takes ownership, so each node in the table serves for one pass.
    doc.LinkEndChild(c.node);
    EXPECT_EQ(c.node->Parse(c.text), nullptr);
    EXPECT_EQ(doc.ErrorId(), c.code);
    EXPECT_EQ(ParsedN(doc.ErrorDesc()), c.message);
  }
}

TEST(XmlParser, OutOfMemoryAtEveryNodeAndAttribute) {
  // Allocations: element a, its attribute, element b, the text node, the comment.
  XmlString text("<a x=\"1\"><b/>text<!--c--></a>");
  // With failAt at n the first n allocations succeed, so the five passes fail each of the five in
  // turn; at 2, element a and its attribute exist and b cannot be made.
  for (int failAt = 0; failAt < 5; ++failAt) {
    XmlDocument doc;
    gFailAfter = failAt;
    doc.Parse(text.c_str());
    // Switched off before the checks, so that only Parse runs short of memory.
    gFailAfter = -1;
    EXPECT_EQ(doc.ErrorId(), XmlDocument::kErrorOutOfMemory) << failAt;
    EXPECT_EQ(ParsedN(doc.ErrorDesc()), "Memory allocation failed.");
  }
  XmlElement element("e");
  XmlDocument doc;
  XmlElement* linked = static_cast<XmlElement*>(doc.LinkEndChild(new XmlElement("linked")));
  gFailAfter = 0;
  element.SetAttribute("a", "1");  // no document: nothing recorded
  linked->SetAttribute("a", "1");
  // Cloning allocates the new node, so it gives null here and leaves nothing to delete.
  XmlNode* clone = linked->Clone();
  gFailAfter = -1;
  EXPECT_EQ(element.FirstAttribute(), nullptr);
  EXPECT_EQ(linked->FirstAttribute(), nullptr);
  EXPECT_EQ(doc.ErrorId(), XmlDocument::kErrorOutOfMemory);
  EXPECT_EQ(clone, nullptr);
  gFailAfter = 0;
  // Inserting by reference copies the element first; when that copy fails the child list must stay
  // as it was.
  EXPECT_EQ(doc.InsertEndChild(element), nullptr);
  gFailAfter = -1;
  EXPECT_EQ(ParsedChildValues(doc), (std::vector<std::string>{"linked"}));
}

TEST(XmlParser, EndOfTextInsideStartTagAndContent) {
  XmlDocument open;
  XmlString text;
  // The blank after the start tag matters: with it the text ends quietly and a stays empty, while
  // the same tag without it is error 6 in the table above.
  ParseInto(open, "<a> ", &text);
  EXPECT_FALSE(open.Error());
  ASSERT_NE(open.FirstChildElement("a"), nullptr);
  EXPECT_EQ(open.FirstChildElement("a")->FirstChild(), nullptr);

  // Text outside any tag ends the parse, keeping what was read.
  XmlDocument trailing;
  ParseInto(trailing, "<a/>stray<b/>", &text);
  EXPECT_FALSE(trailing.Error());
  EXPECT_EQ(ParsedChildValues(trailing), (std::vector<std::string>{"a"}));

  // Nodes read before a failure stay, the failing one as far as it got.
  XmlDocument failed;
  ParseInto(failed, "<a/><b><c/></x>", &text);
  EXPECT_EQ(failed.ErrorId(), XmlDocument::kErrorReadingEndTag);
  EXPECT_EQ(ParsedChildValues(failed), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(ParsedChildValues(*failed.FirstChild("b")), (std::vector<std::string>{"c"}));
}

TEST(XmlParser, TextIsCondensedAttributesAreNot) {
  XmlDocument doc;
  XmlString text;
  ParseInto(doc,
            "<r>\n  <t>  two \n\n   words \n </t><blank>  \n\t </blank>"
            "<v a=\"  x \n y \" b=12 c='q'/><u b=12/><w b=12>z</w></r>",
            &text);
  ASSERT_FALSE(doc.Error()) << ParsedN(doc.ErrorDesc());
  const XmlElement* r = doc.FirstChildElement("r");
  // Line breaks and runs of blanks inside text shrink to one space, and those at the ends
  // disappear.
  EXPECT_EQ(ParsedN(r->FirstChildElement("t")->FirstChild()->Value()), "two words");
  // Text made of blanks alone leaves no node at all.
  EXPECT_EQ(r->FirstChildElement("blank")->FirstChild(), nullptr);
  const XmlElement* v = r->FirstChildElement("v");
  EXPECT_EQ(ParsedN(v->Attribute("a")), "  x \n y ");
  // An unquoted value ends at a blank here, at the slash in element u and at the closing bracket
  // in element w.
  EXPECT_EQ(ParsedN(v->Attribute("b")), "12");
  EXPECT_EQ(ParsedN(v->Attribute("c")), "q");
  EXPECT_EQ(ParsedN(r->FirstChildElement("u")->Attribute("b")), "12");
  EXPECT_EQ(ParsedN(r->FirstChildElement("w")->Attribute("b")), "12");
}

// Decoded are the five named entities, in lower case, and references with a small x and two hex
// digits. Everything else stays as typed, such as the decimal 65, a capital X, an unknown name or
// a bare ampersand. In the case with 20AC the digits 20 give a space, the next character is
// consumed in the place of the semicolon, and C and the semicolon remain as text. A line feed
// written as a reference is not condensed.
TEST(XmlParser, Entities) {
  struct Case {
    const char* text;
    const char16_t* expected;
  } cases[] = {
      {"<a>&#x41;</a>", u"A"},
      {"<a>&#65;</a>", u"&#65;"},
      {"<a>&#x20AC;</a>", u" C;"},
      {"<a>&amp;&lt;&gt;&quot;&apos;</a>", u"&<>\"'"},
      {"<a>&AMP; &foo; & x</a>", u"&AMP; &foo; & x"},
      {"<a>x&#x0A;y</a>", u"x\ny"},
      {"<a>&#x4a;&#X4a;</a>", u"J&#X4a;"},
  };
  for (const auto& c : cases) {
    XmlDocument doc;
    XmlString text;
    ParseInto(doc, c.text, &text);
    ASSERT_FALSE(doc.Error()) << c.text;
    // Checked with ASSERT because the next line reads through this pointer.
    ASSERT_NE(doc.FirstChild()->FirstChild(), nullptr) << c.text;
    EXPECT_EQ(std::u16string(doc.FirstChild()->FirstChild()->Value()), c.expected) << c.text;
  }
  // A reference cut by the end of the text reads no further than the text.
  for (const char16_t* cut : {u"<a v=\"&#x4", u"<a v=\"&#x41", u"<a>&#x41", u"<a>&#x"}) {
    // Each text stops inside or right after a reference, so the decoder has to notice the
    // terminator before it looks for more digits.
    XmlDocument doc;
    doc.Parse(cut);
    EXPECT_TRUE(doc.Error()) << ParsedN(cut);
  }
}

TEST(XmlParser, DeclarationCommentAndUnknown) {
  XmlDocument doc;
  XmlString text;
  ParseInto(doc,
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<!DOCTYPE thing>\n<!-- a &amp; b -->\n<?XML version=\"2\"?>\n<r/>",
            &text);
  ASSERT_FALSE(doc.Error());
  const XmlNode* node = doc.FirstChild();
  ASSERT_EQ(node->Type(), XmlNode::kDeclaration);
  const XmlDeclaration* declaration = static_cast<const XmlDeclaration*>(node);
  EXPECT_EQ(ParsedN(declaration->Version()), "1.0");
  EXPECT_EQ(ParsedN(declaration->Encoding()), "UTF-8");
  EXPECT_EQ(ParsedN(declaration->Standalone()), "yes");
  // The two outputs differ: Print leaves the encoding out, the stream operator writes it.
  EXPECT_EQ(Printed(*declaration), "<?xml version=\"1.0\" standalone=\"yes\" ?>");
  EXPECT_EQ(ParsedCompact(*declaration), "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>");

  node = node->NextSibling();
  ASSERT_EQ(node->Type(), XmlNode::kUnknown);
  // An unknown node keeps what stood between the brackets, including the leading mark.
  EXPECT_EQ(ParsedN(node->Value()), "!DOCTYPE thing");
  node = node->NextSibling();
  ASSERT_EQ(node->Type(), XmlNode::kComment);
  EXPECT_EQ(ParsedN(node->Value()), " a & b ");
  // Print writes the comment's text as it is, whereas the stream operator escapes the ampersand
  // again.
  EXPECT_EQ(Printed(*node), "<!-- a & b -->");
  EXPECT_EQ(ParsedCompact(*node), "<!-- a &amp; b -->");
  node = node->NextSibling();
  ASSERT_EQ(node->Type(), XmlNode::kUnknown);  // "xml" in capitals
  EXPECT_EQ(ParsedN(node->Value()), "?XML version=\"2\"?");
  EXPECT_EQ(node->NextSibling()->Type(), XmlNode::kElement);

  // A malformed declaration field ends the declaration without an error.
  XmlDocument bad;
  ParseInto(bad, "<?xml version=?><r/>", &text);
  EXPECT_FALSE(bad.Error());
}

// A section for this platform is lifted out: its element stays behind empty and the contents
// follow as siblings, so r lists if, b, c. For another platform the contents are dropped, leaving
// if, c. An if without attributes also gives if, c, but there b is still its child, which this
// list does not show. The platform name matches in any case, and windows64 is accepted too.
TEST(XmlParser, PlatformSections) {
  struct Case {
    const char* text;
    std::vector<std::string> children;
  } cases[] = {
      {"<r><if platform=\"WINDOWS\"><b/></if><c/></r>", {"if", "b", "c"}},
      {"<r><if platform=\"LINUX\"><b/></if><c/></r>", {"if", "c"}},
      {"<r><IF PLATFORM=\"windows64\"><b/></IF><c/></r>", {"IF", "b", "c"}},
      {"<r><iff platformx=\"WINDOWS\"><b/></if><c/></r>", {"iff", "b", "c"}},
      {"<r><if platform='WINDOWS'><b/></if><c/></r>", {"if", "c"}},  // single quotes: another platform
      {"<r><if platform=\"WINDOWS\" ><b/><d/></if><c/></r>", {"if", "b", "d", "c"}},
      {"<r><if platform=\"LINUX\" other=\"1\"><b x='1'/><d/>\n</if><c/></r>", {"if", "c"}},
      {"<r><if><b/></if><c/></r>", {"if", "c"}},                // no attributes: ordinary element
      {"<r><if name=\"x\"><b/></if><c/></r>", {"if", "c"}},     // first attribute decides
      {"<r><if platform=\"WINDOWS\"><if><b/></if></if><c/></r>", {"if", "if", "c"}},
  };
  for (const Case& c : cases) {
    XmlDocument doc;
    XmlString text;
    ParseInto(doc, c.text, &text);
    ASSERT_FALSE(doc.Error()) << c.text << ": " << ParsedN(doc.ErrorDesc());
    const XmlElement* r = doc.FirstChildElement("r");
    ASSERT_NE(r, nullptr) << c.text;
    EXPECT_EQ(ParsedChildValues(*r), c.children) << c.text;
  }

  // The section element keeps its platform attribute and has no children.
  XmlDocument doc;
  XmlString text;
  // Sections work directly under the document as well: a moves up beside its section and b is
  // gone.
  ParseInto(doc, "<if platform=\"WINDOWS\"><a/></if><if platform=\"LINUX\"><b/> </if><c/>", &text);
  ASSERT_FALSE(doc.Error()) << ParsedN(doc.ErrorDesc());
  EXPECT_EQ(ParsedChildValues(doc), (std::vector<std::string>{"if", "a", "if", "c"}));
  for (const XmlElement* e = doc.FirstChildElement("if"); e != nullptr; e = e->NextSiblingElement("if")) {
    EXPECT_EQ(e->FirstChild(), nullptr);
    EXPECT_NE(e->Attribute("platform"), nullptr);
  }
}

TEST(XmlParser, WithoutPlatformSectionsAnIfIsAnOrdinaryElement) {
  XmlDocument doc;
  // Has to be set before parsing, as it decides how an if is read.
  doc.SetPlatformSections(false);
  XmlString text;
  ParseInto(doc, "<r><if platform=\"win\"><b/></if><if platform=\"WINDOWS\"><c/></if></r>", &text);
  ASSERT_FALSE(doc.Error()) << ParsedN(doc.ErrorDesc());
  const XmlElement* r = doc.FirstChildElement("r");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(ParsedChildValues(*r), (std::vector<std::string>{"if", "if"}));
  // Both sections must still hold their child, even the one naming win, whose contents would not
  // be lifted or lost with sections off.
  for (const XmlElement* e = r->FirstChildElement("if"); e != nullptr; e = e->NextSiblingElement("if"))
    EXPECT_NE(e->FirstChildElement(), nullptr);
}

TEST(XmlParser, EndTagCaseAndNesting) {
  XmlDocument doc;
  XmlString text;
  // End tags match whatever their case: CHILD closes Child and root closes Root.
  ParseInto(doc, "<Root><Child>x</CHILD></root>", &text);
  EXPECT_FALSE(doc.Error());
  EXPECT_EQ(ParsedN(doc.FirstChild()->FirstChild()->FirstChild()->Value()), "x");
}

TEST(XmlParser, NestingIsLimited) {
  // Opens depth elements inside each other and closes them all, so 2 gives two start tags and two
  // end tags, and the text is well formed at any depth.
  const auto nested = [](int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += "<a>";
    for (int i = 0; i < depth; ++i) s += "</a>";
    return s;
  };
  XmlDocument ok;
  XmlString text;
  ParseInto(ok, nested(kXmlMaxDepth).c_str(), &text);
  EXPECT_FALSE(ok.Error());
  XmlDocument deep;
  ParseInto(deep, nested(kXmlMaxDepth + 1).c_str(), &text);
  // The limit has no code of its own and shows up as a failure to read an element's value. One
  // level less is accepted, so the boundary is exact.
  EXPECT_EQ(deep.ErrorId(), XmlDocument::kErrorReadingElementValue);

  // Far deeper input fails the same way instead of exhausting the stack.
  std::string huge;
  // No end tags follow, so an error is certain anyway; what counts is that Parse returns.
  for (int i = 0; i < 200000; ++i) huge += "<a>";
  XmlDocument hugeDoc;
  ParseInto(hugeDoc, huge.c_str(), &text);
  EXPECT_TRUE(hugeDoc.Error());
}

// Expects four blanks for each level. An element without children closes itself, a lone text stays
// on the line of its tags, and the first element after a text starts a new line.
TEST(XmlParser, IndentedForm) {
  XmlDocument doc;
  doc.LinkEndChild(new XmlDeclaration("1.0", "", ""));
  XmlElement* root = static_cast<XmlElement*>(doc.LinkEndChild(new XmlElement("config")));
  XmlElement* var = static_cast<XmlElement*>(root->LinkEndChild(new XmlElement("var")));
  var->SetAttribute("name", "s_x");
  // A value with double quotes is printed between single quotes, and the quotes inside are escaped
  // as well.
  var->SetAttribute("value", "say \"hi\" & <go>");
  XmlElement* text = static_cast<XmlElement*>(root->LinkEndChild(new XmlElement("t")));
  // The line break must come out as a reference; written raw, it would be condensed to a space
  // when read again.
  text->LinkEndChild(new XmlText(u"line\none"));
  XmlElement* mixed = static_cast<XmlElement*>(root->LinkEndChild(new XmlElement("m")));
  mixed->LinkEndChild(new XmlText(u"a"));
  mixed->LinkEndChild(new XmlElement("e"));
  XmlComment* comment = new XmlComment();
  comment->SetValue(" <c> ");
  root->LinkEndChild(comment);

  EXPECT_EQ(Printed(doc),
            "<?xml version=\"1.0\" ?>\n"
            "<config>\n"
            "    <var name=\"s_x\" value='say &quot;hi&quot; &amp; &lt;go&gt;' />\n"
            "    <t>line&#x0A;one</t>\n"
            "    <m>a\n"
            "        <e />\n"
            "    </m>\n"
            "    <!-- <c> -->\n"
            "</config>\n");
}

// The stream operator stops once the first element under the document is written: the declaration
// and comment before it appear, second does not, although it was parsed.
TEST(XmlParser, CompactFormEndsAfterFirstElement) {
  XmlDocument doc;
  XmlString text;
  ParseInto(doc, "<?xml version=\"1.0\"?><!--c--><a x=\"1\"><b>t</b></a><second/>", &text);
  ASSERT_FALSE(doc.Error());
  EXPECT_EQ(ParsedCompact(doc), "<?xml version=\"1.0\" ?><!--c--><a x=\"1\"><b>t</b></a>");
}

TEST(XmlParser, EscapedTextReadsBackAsItWas) {
  // Text that looks like character references is escaped too: it reads back
  // as written, and cannot take markup or the rest of the text with it.
  const char16_t* texts[] = {u"&#x41; &#x4a; & \x01 \u00E9 \u007F", u"&#x41 <b> &#x;&#xZ<;", u"&#x0A;&amp;"};
  // Each value goes in both as an attribute and as text, because only text is condensed on
  // reading. A new value here must have no blanks at its ends and no double ones, or the text
  // would not come back equal.
  for (const char16_t* value : texts) {
    XmlElement f("f");
    f.SetAttribute(u"v", value);
    f.LinkEndChild(new XmlText(value));
    XmlString printed(u"");
    f.Print(printed, 0);
    XmlDocument doc;
    doc.Parse(printed.c_str());
    ASSERT_FALSE(doc.Error()) << ParsedN(printed.c_str());
    EXPECT_EQ(std::u16string(doc.FirstChild()->FirstChild()->Value()), value);
    EXPECT_EQ(std::u16string(doc.FirstChildElement()->Attribute("v")), value);
  }
  XmlElement e("e");
  e.LinkEndChild(new XmlText(u"&#x41; \x01 \u00E9"));
  // The ampersand is escaped even where a reference seems to follow, the control character becomes
  // a reference, and the accented letter passes through as UTF-8.
  EXPECT_EQ(ParsedCompact(e), "<e>&amp;#x41; &#x01; \xC3\xA9</e>");
}

// Goes from text to tree, to indented text and to a second tree, then compares the two. The
// indentation adds line breaks and blanks between nodes, which reading has to discard again for
// the trees to be equal.
TEST(XmlParser, PrintedDocumentReadsBackTheSame) {
  XmlDocument doc;
  XmlString text;
  ParseInto(doc,
            "<?xml version=\"1.0\"?>\n<!-- note -->\n<root a=\"1\" q='he said \"x\"' t=\"tab&#x09;lf&#x0A;\">"
            "<child name=\"&lt;&amp;&gt;\">some text</child><empty/><deep><deeper><deepest v=\"\"/></deeper></deep>"
            "multi word text\n<!DOCTYPE odd></root>",
            &text);
  ASSERT_FALSE(doc.Error()) << ParsedN(doc.ErrorDesc());
  XmlString printed(u"");
  doc.Print(printed, 0);
  XmlDocument again;
  again.Parse(printed.c_str());
  ASSERT_FALSE(again.Error()) << ParsedN(again.ErrorDesc());
  // The compact form ends after the first element, which loses nothing here since root is the last
  // node of the document.
  EXPECT_EQ(ParsedCompact(again), ParsedCompact(doc));
  // Tab and line feed have to survive printing in an attribute.
  EXPECT_EQ(ParsedN(again.FirstChildElement("root")->Attribute("t")), "tab\tlf\n");
  EXPECT_EQ(ParsedN(again.FirstChildElement("root")->Attribute("q")), "he said \"x\"");
}

}  // namespace
