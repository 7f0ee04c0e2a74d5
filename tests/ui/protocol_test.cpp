// The layout protocol: defines and "call", booleans and numbers, "if" tags, style sheets,
// versions, unknown tags and attributes, children that fail, and the error lines with their
// context.
#include <gtest/gtest.h>

#include "tests/ui/uifixture.h"
#include "ui/uibox.h"
#include "ui/uidefine.h"
#include "ui/uistylesheet.h"

using uitest::TestDialog;

namespace {

// Wraps the body in a root element. The closing tag takes the root's text up to its first blank,
// so "dialog id=..." ends with "</dialog>"; a root without attributes is used whole.
std::string Dialog(const std::string& body, const std::string& root = "dialog id=\"d\" version=\"1\"") {
  return "<?xml version=\"1.0\" ?>\n<" + root + ">\n" + body + "\n</" + root.substr(0, root.find(' ')) + ">\n";
}

class ProtocolTest : public UITest {};

// A call works as if the define's attributes stood in its place, so whatever comes later wins.
TEST_F(ProtocolTest, CallAppliesDefinesInOrderSkippingEmptyNames) {
  TestDialog* d = Open(Dialog(R"(
    <Define id="a" x="10" width="40"/>
    <Define id="b" y="20" width="50"/>
    <Box id="both" call="a;;b"/>
    <Box id="trailing" call="a;"/>
    <Box id="empty" call=""/>
    <Box id="inPlace" x="1" call="a" y="2"/>)"));
  ASSERT_TRUE(d->IsOpen());
  // "both" gets width 40 from a, then 50 from b, with the empty name between the semicolons
  // skipped. "inPlace" has x 1 replaced by a's 10 and then takes its own y. "empty" keeps the
  // width of a box that was given none.
  struct {
    const char* id;
    float x, y, width;
  } cases[] = {{"both", 10, 20, 50}, {"trailing", 10, 0, 40}, {"empty", 0, 0, 3024}, {"inPlace", 10, 2, 40}};
  for (const auto& c : cases) {
    UIBox* box = Find<UIBox>(c.id);
    ASSERT_NE(box, nullptr) << c.id;
    EXPECT_FLOAT_EQ(box->GetX(), c.x) << c.id;
    EXPECT_FLOAT_EQ(box->GetY(), c.y) << c.id;
    EXPECT_FLOAT_EQ(box->GetWidth(), c.width) << c.id;
  }
}

// Here a calls b and b calls a again, which is noticed at the second entry into a. "loops" is
// dropped although "plain" was already applied to it, while the dialog still opens.
TEST_F(ProtocolTest, ARecursiveDefineFailsItsCallerAndIsFreeAgainAfterwards) {
  TestDialog* d = Open(Dialog(R"(
    <Define id="plain" x="7"/>
    <Define id="a" width="5" call="b"/>
    <Define id="b" call="a"/>
    <Box id="loops" call="plain;a"/>
    <Box id="later" call="plain"/>)"));
  ASSERT_TRUE(d->IsOpen());
  EXPECT_TRUE(console.Printed("?Recursive UIDefine 'a' detected")) << console.All();
  EXPECT_EQ(Find<UIBox>("loops"), nullptr);  // the failed child is dropped
  ASSERT_NE(Find<UIBox>("later"), nullptr);
  EXPECT_FLOAT_EQ(Find<UIBox>("later")->GetX(), 7.0f);
  // The failure must release each define on its way out, the ones in the middle of the loop
  // included, or they would still count as in use for later callers.
  for (const char* name : {"plain", "a", "b"}) {
    UIDefine* define = d->FindDefine(name, false);
    ASSERT_NE(define, nullptr) << name;
    EXPECT_FALSE(define->IsInUse()) << name;
  }
}

TEST_F(ProtocolTest, DefinesThatMultiplyAreCutOffAtTheirApplicationsAndOnlyTheirElementFails) {
  // Each define calls the one before twice: applying "dN" applies 2^(N+1) - 1 attributes.
  std::string body = R"(<Define id="d0" x="1"/>)";
  // Each step costs its own call attribute plus twice the step before: 1, 3, 7 and so on. There is
  // no recursion here, so only a count of applications can stop it.
  for (int i = 1; i <= 24; ++i)
    body += "<Define id=\"d" + std::to_string(i) + "\" call=\"d" + std::to_string(i - 1) + ";d" +
            std::to_string(i - 1) + "\"/>";
  // d15 comes to 2^16 - 1 = 65,535, just under the limit of 65,536, while d24 would need over 33
  // million. "after" shows that the count does not carry over to the next element.
  body += R"(<Box id="within" call="d15"/><Box id="deep" call="d24"/><Box id="after" x="5"/>)";
  TestDialog* d = Open(Dialog(body), "multiplying.xml");
  ASSERT_TRUE(d->IsOpen());
  EXPECT_EQ(Find<UIBox>("deep"), nullptr);
  ASSERT_NE(Find<UIBox>("within"), nullptr);  // 65,535 applications are allowed
  EXPECT_FLOAT_EQ(Find<UIBox>("within")->GetX(), 1.0f);
  ASSERT_NE(Find<UIBox>("after"), nullptr);
  EXPECT_FLOAT_EQ(Find<UIBox>("after")->GetX(), 5.0f);
  EXPECT_TRUE(
      console.Printed("?UIBox 'deep' of layout 'save:multiplying.xml': the define 'd24' applies more than "
                      "65536 attributes; the element is not loaded"))
      << console.All();
  // Cutting off deep inside the nested calls must still release all 25 defines.
  for (int i = 0; i <= 24; ++i) EXPECT_FALSE(d->FindDefine(BLString::Printf("d%d", i), false)->IsInUse()) << i;
}

// A call to a missing define costs the calling element, not the dialog.
TEST_F(ProtocolTest, AnUnknownDefineIsReportedWithTheCaller) {
  Open(Dialog(R"(<Box id="lost" call="nowhere"/>)"));
  EXPECT_TRUE(console.Printed("?Unknown define 'nowhere' called in UIBox 'lost'")) << console.All();
  EXPECT_EQ(Find<UIBox>("lost"), nullptr);
}

// Attribute names and boolean words are compared without regard to case. A word that is no boolean
// only prints a line: the box still loads and is not sleeping, unlike a refused number, which
// drops its element.
TEST_F(ProtocolTest, NamesIgnoreCaseAndBooleansTakeTheirWords) {
  TestDialog* d = Open(Dialog(R"(
    <Box id="upper" X="3" SLEEPING="Yes" CanBePicked="off"/>
    <Box id="two" sleeping="2"/>)"));
  ASSERT_TRUE(d->IsOpen());
  UIBox* upper = Find<UIBox>("upper");
  ASSERT_NE(upper, nullptr);
  EXPECT_FLOAT_EQ(upper->GetX(), 3.0f);
  EXPECT_TRUE(upper->IsSleeping());
  EXPECT_FALSE(upper->CanBePicked());
  ASSERT_NE(Find<UIBox>("two"), nullptr);
  EXPECT_FALSE(Find<UIBox>("two")->IsSleeping());
  EXPECT_TRUE(console.Printed("!Invalid boolean value '2'")) << console.All();

  struct {
    const char16_t* text;
    bool value;
  } words[] = {{u"true", true},   {u"YES", true}, {u"On", true},   {u"1", true},
               {u"false", false}, {u"no", false}, {u"OFF", false}, {u"0", false}};
  // Calls the parser directly, so each word is checked apart from any attribute or element.
  for (const auto& w : words) EXPECT_EQ(UIBase::ParseBool(w.text), w.value) << BLString(w.text).Text();
}

// 1e40 is an ordinary number in text but lies beyond the largest float, about 3.4e38, so it is
// refused like inf and nan. Text with no number in it is not an error and gives 0.
TEST_F(ProtocolTest, NumbersThatAreNoFiniteNumbersAreRefusedNamingElementAndAttribute) {
  Open(Dialog(R"(
    <Box id="inf" x="inf"/>
    <Box id="huge" width="1e40"/>
    <Box id="nan" rotation="nan"/>
    <Box id="text" y="abc"/>)"));
  EXPECT_TRUE(console.Printed("?UIBox 'inf': Invalid number 'inf' in attribute 'x'")) << console.All();
  EXPECT_TRUE(console.Printed("?UIBox 'huge': Invalid number '1e40' in attribute 'width'")) << console.All();
  EXPECT_TRUE(console.Printed("?UIBox 'nan': Invalid number 'nan' in attribute 'rotation'")) << console.All();
  EXPECT_EQ(Find<UIBox>("inf"), nullptr);
  EXPECT_EQ(Find<UIBox>("huge"), nullptr);
  EXPECT_EQ(Find<UIBox>("nan"), nullptr);
  ASSERT_NE(Find<UIBox>("text"), nullptr);  // text that is no number reads as 0
  EXPECT_FLOAT_EQ(Find<UIBox>("text")->GetY(), 0.0f);
}

// The platform is compared without regard to case, and an if may hold another. The elements of a
// matching one load as if they stood outside it. "xbox" is a known name and is skipped silently;
// an unknown one is skipped too, but with a line.
TEST_F(ProtocolTest, IfTagsReadWinSkipXboxAndReportOtherPlatforms) {
  TestDialog* d = Open(Dialog(R"(
    <if platform="win"><Box id="win"/><if platform="WIN"><Box id="nested"/></if></if>
    <if platform="xbox"><Box id="xbox"/></if>
    <if platform="mac"><Box id="mac"/></if>
    <Box id="after"/>)"));
  ASSERT_TRUE(d->IsOpen());
  EXPECT_NE(Find<UIBox>("win"), nullptr);
  EXPECT_NE(Find<UIBox>("nested"), nullptr);
  EXPECT_EQ(Find<UIBox>("xbox"), nullptr);
  EXPECT_EQ(Find<UIBox>("mac"), nullptr);
  EXPECT_NE(Find<UIBox>("after"), nullptr);
  EXPECT_TRUE(console.Printed("?UIDialog 'd': Invalid platform 'mac' in tag 'if'")) << console.All();
  EXPECT_FALSE(console.Mentions("xbox"));
}

// Harsher than an unknown platform, which only skips the tag's content: without the attribute the
// dialog does not open at all.
TEST_F(ProtocolTest, AnIfWithoutPlatformFailsTheLayout) {
  TestDialog* d = Open(Dialog(R"(<if><Box id="x"/></if>)"));
  EXPECT_FALSE(d->IsOpen());
  EXPECT_TRUE(console.Printed("?UIDialog 'd': Missing attribute 'platform' in tag 'if'")) << console.All();
}

TEST_F(ProtocolTest, AStyleSheetIsReadOncePerChainOfParentsAndItsDefinesReachBelow) {
  Layout("styles.xml", R"(<stylesheet version="1"><Define id="wide" width="300"/></stylesheet>)");
  // The second tag names the same file in capitals, so file names must compare without regard to
  // case for it to count as read already. The sheets of the two siblings are not written by this
  // test, and the dialog opens all the same.
  TestDialog* d = Open(Dialog(R"(
    <StyleSheet file="save:styles.xml"/>
    <Box id="outer">
      <StyleSheet file="SAVE:STYLES.XML"/>
      <Box id="inner" call="wide"/>
    </Box>
    <Box id="sibling1"><StyleSheet file="save:other.xml"/></Box>
    <Box id="sibling2"><StyleSheet file="save:other2.xml"/></Box>)"));
  ASSERT_TRUE(d->IsOpen());
  // Counts direct children only, so a sheet further down does not add to its parent's number.
  auto sheets = [](UIContainer* c) {
    int n = 0;
    for (UIElement* child : c->GetChildren()) n += child->IsStyleSheet() ? 1 : 0;
    return n;
  };
  EXPECT_EQ(sheets(d), 1);
  EXPECT_EQ(sheets(Find<UIBox>("outer")), 0);  // the file was read already further up
  ASSERT_NE(Find<UIBox>("inner"), nullptr);
  // "inner" has no sheet of its own: the define is found by going up through "outer" to the
  // dialog's sheet.
  EXPECT_FLOAT_EQ(Find<UIBox>("inner")->GetWidth(), 300.0f);
}

// Only parents count when a sheet is looked for: "one" is not above "two", so each reads the file
// and holds its own copy.
TEST_F(ProtocolTest, SiblingContainersReadTheSameStyleSheetEachAndVersionsAreChecked) {
  Layout("styles.xml", R"(<stylesheet version="1"><Define id="wide" width="300"/></stylesheet>)");
  Layout("noversion.xml", R"(<stylesheet><Define id="x" width="1"/></stylesheet>)");
  Layout("version2.xml", R"(<stylesheet version="2"/>)");
  Layout("wrongroot.xml", R"(<dialog version="1"/>)");
  TestDialog* d = Open(Dialog(R"(
    <Box id="one"><StyleSheet file="save:styles.xml"/></Box>
    <Box id="two"><StyleSheet file="save:styles.xml"/></Box>
    <Box id="three"><StyleSheet file="save:noversion.xml"/><StyleSheet file="save:version2.xml"/>
      <StyleSheet file="save:wrongroot.xml"/><StyleSheet file="save:missing.xml"/><StyleSheet/></Box>)"));
  ASSERT_TRUE(d->IsOpen());
  for (const char* id : {"one", "two"}) {
    UIBox* box = Find<UIBox>(id);
    ASSERT_NE(box, nullptr);
    // The sheet is itself a child of the box, and here the only one.
    ASSERT_EQ(box->GetChildCount(), 1) << id;
    EXPECT_TRUE(box->FirstChild()->IsStyleSheet());
  }
  // Five sheets fail for five reasons: no version, a wrong version, a wrong root, no such file and
  // no file attribute. Each drops only itself, so the box and the dialog stay.
  EXPECT_EQ(Find<UIBox>("three")->GetChildCount(), 0);  // every failing sheet is dropped
  EXPECT_TRUE(console.Printed("?UIStyleSheet(save:noversion.xml): No version defined")) << console.All();
  EXPECT_TRUE(console.Printed("?UIStyleSheet(save:version2.xml): Wrong version '2', expected 1")) << console.All();
  EXPECT_TRUE(console.Printed("?UIStyleSheet(save:wrongroot.xml): First XML element is not 'stylesheet'"));
  EXPECT_TRUE(console.Printed("?UIStyleSheet: Could not load 'save:missing.xml'"));
  EXPECT_TRUE(console.Printed("?UIStyleSheet: Missing attribute 'file'"));
}

// A fault in the root element leaves nothing loaded, whatever the body holds. Open still returns
// the dialog, closed, so its state can be checked.
TEST_F(ProtocolTest, RootVersionsAreRequiredAndMustBeOne) {
  struct {
    const char* root;
    const char* line;
  } cases[] = {{"dialog id=\"d\"", "?UIDialog 'd': Version undefined"},
               {"dialog id=\"d\" version=\"2\"", "?UIDialog 'd': Invalid version 2"},
               {"page id=\"d\" version=\"1\"", "?UIDialog(save:layout.xml): First XML element is not 'dialog'"},
               {"dialog version=\"1\"", "UIDialog: missing id"}};
  for (const auto& c : cases) {
    // Emptied for each case, so a line printed by an earlier one cannot satisfy the check.
    console.printed.clear();
    TestDialog* d = Open(Dialog("<Box id=\"b\"/>", c.root));
    EXPECT_FALSE(d->IsOpen()) << c.root;
    EXPECT_EQ(d->GetChildCount(), 0) << c.root;
    EXPECT_TRUE(console.Printed(c.line)) << c.root << "\n" << console.All();
  }
}

// A tag nobody knows ends the load of the whole dialog, and even "fine", which stands before it,
// is gone afterwards.
TEST_F(ProtocolTest, AnUnknownTagFailsTheWholeLayoutWithOneLine) {
  TestDialog* d = Open(Dialog(R"(<Box id="fine"/><Gadget id="g"/>)"));
  EXPECT_FALSE(d->IsOpen());
  EXPECT_EQ(d->GetChildCount(), 0);
  EXPECT_TRUE(console.Printed("?Invalid node 'Gadget' in UIDialog 'd'")) << console.All();
  // The fault is reported once, with no second line about an element that could not be created.
  EXPECT_FALSE(console.Mentions("Could not create"));
}

// An unknown attribute is milder than an unknown tag: it costs the element that carries it, and
// the children after it still load.
TEST_F(ProtocolTest, AChildThatFailsIsDroppedAndItsContainerStillLoads) {
  TestDialog* d = Open(Dialog(R"(<Box id="bad" colour="red"/><Box id="good"/>)"));
  ASSERT_TRUE(d->IsOpen());
  EXPECT_EQ(Find<UIBox>("bad"), nullptr);
  EXPECT_NE(Find<UIBox>("good"), nullptr);
  EXPECT_EQ(d->GetChildCount(), 1);
  EXPECT_TRUE(console.Printed("?Unknown attribute 'colour' in UIBox 'bad'")) << console.All();
}

TEST_F(ProtocolTest, ErrorsInsideSubTagsShowTheirContext) {
  Open(Dialog(R"(
    <Button id="b" width="10" height="10"><normal shade="1"/></Button>
    <Button id="c" width="10" height="10"><pressed><deeper/></pressed></Button>)"));
  const std::vector<std::string> attribute = {"?Unknown attribute 'shade' in UIButton 'b'", "Context:", "   'normal'",
                                              "--------"};
  // Looks for the four lines one right after the other, so their order counts and nothing may be
  // printed between them.
  auto at = std::search(console.printed.begin(), console.printed.end(), attribute.begin(), attribute.end());
  EXPECT_NE(at, console.printed.end()) << console.All();
  // An element tag inside a state tag is a child of that state.
  EXPECT_TRUE(console.Printed("?Invalid node 'deeper' in UIContainer 'c.pressed'")) << console.All();
}

TEST_F(ProtocolTest, ADamagedLayoutIsReportedAndLeavesTheDialogClosedAndEmpty) {
  // The Box is never closed, so the XML itself is broken and no element can be read.
  const std::string file = Layout("damaged.xml", "<dialog id=\"d\" version=\"1\"><Box id=\"a\"></dialog>");
  TestDialog dialog(file);
  dialog.Open(nullptr);
  EXPECT_FALSE(dialog.IsOpen());
  EXPECT_EQ(dialog.GetChildCount(), 0);
  EXPECT_TRUE(console.Mentions("?XML file save:damaged.xml")) << console.All();
  EXPECT_TRUE(console.Printed("?UIDialog: Could not load 'save:damaged.xml'")) << console.All();
  // A dialog that failed to load must not stay attached to the root.
  EXPECT_EQ(ui->GetRoot().GetChildCount(), 0);
  Frame();  // the game goes on
}

// What a player's notice names: the file, the fault and, for XML faults, the line and column.
TEST_F(ProtocolTest, ALayoutThatDoesNotReadLeavesItsFileFaultAndPlace) {
  struct {
    const char* text;
    const char16_t* described;
  } cases[] = {
      {"<dialog id=\"d\" version=\"1\">\n  <Box id=\"a\"></dialog>",
       u"save:fault.xml, line 2, column 15: Error reading Element value."},
      {"<dialog id=\"d\" version=\"1\">\n\n   <Box id=\"a\" << />\n</dialog>",
       u"save:fault.xml, line 3, column 16: Error reading Element value."},
      {"<page id=\"d\" version=\"1\"/>", u"save:fault.xml: the first element is not 'dialog'"},
      {"<dialog id=\"d\" version=\"1\"><Gadget/></dialog>",
       u"save:fault.xml: its elements could not be read (see the log)"},
  };
  for (const auto& c : cases) {
    TestDialog dialog(Layout("fault.xml", c.text));
    dialog.Open(nullptr);
    EXPECT_FALSE(dialog.IsOpen()) << c.text;
    // The fault is kept for the class, not for the dialog, so it is read right after the failed
    // Open.
    const UIWindow::LayoutFault& fault = UIWindow::GetLastLayoutFault();
    EXPECT_STREQ(fault.file.Text(), "save:fault.xml") << c.text;
    EXPECT_TRUE(UIWindow::DescribeLayoutFault(fault) == c.described)
        << c.text << "\n"
        << UIWindow::DescribeLayoutFault(fault).ToNarrow().Text();
  }
}

// Uses one dialog object for both loads, since a child left over from the first would only show
// there.
TEST_F(ProtocolTest, ALayoutThatFailsHalfWayIsClearedSoTheNextOpenDoesNotDoubleItsChildren) {
  // The child is added before the unknown tag ends the load.
  const std::string file = Layout("half.xml", Dialog(R"(<Box id="a"/><Gadget/>)"));
  TestDialog dialog(file);
  dialog.Open(nullptr);
  EXPECT_FALSE(dialog.IsOpen());
  EXPECT_EQ(dialog.GetChildCount(), 0);
  // Replaces the file under the same name, so the same dialog now reads a good layout. Had the
  // first "a" stayed, the count would be 2.
  Layout("half.xml", Dialog(R"(<Box id="a"/>)"));
  dialog.Open(nullptr);
  ASSERT_TRUE(dialog.IsOpen());
  EXPECT_EQ(dialog.GetChildCount(), 1);
  dialog.Open(nullptr);  // already open: nothing is loaded twice
  EXPECT_EQ(dialog.GetChildCount(), 1);
  dialog.Close();
}

// Pages check in steps: some element must exist, it must be "page", and it must have a version.
// Once the root is accepted the line names the page's id instead of its file.
TEST_F(ProtocolTest, PagesCheckTheirRootAndVersion) {
  struct {
    const char* text;
    const char* line;
  } cases[] = {{"<?xml version=\"1.0\" ?><!-- nothing -->", "?UIPage(save:page.xml): missing child element"},
               {"<dialog id=\"p\" version=\"1\"/>", "?UIPage(save:page.xml): First XML element is not 'page'"},
               {"<page id=\"p\"/>", "?UIPage 'p': Version undefined"}};
  for (const auto& c : cases) {
    console.printed.clear();
    uitest::TestPage page(Layout("page.xml", c.text));
    page.Open(nullptr);
    EXPECT_FALSE(page.IsOpen()) << c.text;
    EXPECT_TRUE(console.Printed(c.line)) << c.text << "\n" << console.All();
  }
}

}  // namespace
