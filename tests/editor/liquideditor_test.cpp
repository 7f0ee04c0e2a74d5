// The liquid tool: the distortion factor of each effect name, the bounded width, border width and
// factor edits (typed, stepped and held), the kind switch refilling the effect list, the pick of
// seas and rivers, the list and its cleared selection, and delete (the tool deletes).
#include "editor/tools/liquideditor.h"

#include <string>

#include "app/registrations/appregistrations.h"
#include "editor/tools/polygoneditor.h"
#include "tests/editor/editorfixture.h"
#include "tools/xcheckbox.h"
#include "tools/xdroplist.h"
#include "tools/xlistbox.h"
#include "tools/xradiobutton.h"
#include "tools/xradiogroup.h"
#include "world/liquid.h"

namespace {

// Drives the liquid tool through its dialog as a user would: a test sets a control's state, sends
// the matching event and then checks the liquid, the shown text and the list. The setup starts the
// editor, enters the liquids mode and looks up the controls that the tests share. Most tests
// create their liquid with the "New" button and read it back as the tool's selection, while the
// pick test builds its liquids directly in the scene.
class LiquidEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // A fatal failure in the base setup only returns from that function, so it has to be asked for
    // here before the editor is started on a broken scene.
    if (HasFatalFailure()) return;
    StartEditor();
    tool = gEditor->GetLiquidEditor();
    ASSERT_NE(tool, nullptr);
    gEditor->SetMode(Editor::kModeLiquids);
    list = dynamic_cast<XListBox*>(Control("Liquidlist"));
    shaders = dynamic_cast<XDropList*>(Control("ShaderList"));
    kinds = dynamic_cast<XRadioGroup*>(Control("TypeGroup"));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(shaders, nullptr);
    ASSERT_NE(kinds, nullptr);
    // The group may hold empty slots, which are skipped. A button whose text is not "Sea" is taken
    // as the river's.
    for (XRadioButton* button : kinds->GetButtons())
      if (button != nullptr) (button->GetText() == "Sea" ? sea : river) = button;
    ASSERT_NE(sea, nullptr);
    ASSERT_NE(river, nullptr);
  }
  // The name must be one the dialog has, because Text and Type use the result without a check.
  XControl* Control(const char* name) { return tool->GetDialog()->GetControl(name); }
  std::string Text(const char* name) { return Control(name)->GetText().Text(); }
  // The caption is set before the event goes out, so that the tool's handler finds the new text in
  // the box.
  void Type(const char* name, const char* text) {
    Control(name)->SetCaption(text);
    Send(Control(name), XEV_SELECT);
  }
  // Relies on "New" selecting the liquid it creates; a null result means that nothing was created
  // or selected.
  Liquid* NewLiquid() {
    Send(Control("New"));
    return tool->GetSelected();
  }
  std::vector<std::string> Shaders() {
    std::vector<std::string> out;
    for (int i = 0; i < shaders->GetCount(); ++i) out.emplace_back(shaders->GetItemTextByIndex(i));
    return out;
  }

  LiquidEditor* tool = nullptr;
  XListBox* list = nullptr;
  XDropList* shaders = nullptr;
  XRadioGroup* kinds = nullptr;
  XRadioButton* sea = nullptr;
  XRadioButton* river = nullptr;
};

TEST_F(LiquidEditorTest, EachEffectNameSetsItsDistortionFactor) {
  // 321 differs from each fixed factor in the table. With 375 a name that falls back to the
  // variable could not be told from "Liquid0" or "Liquid6".
  cvar::z4_distortfactor().SetInt(321);
  // The mixed spellings show that case does not matter. "Liquid7", "Decal" and the empty name have
  // no factor of their own and take the variable's 321.
  const struct {
    const char* name;
    int factor;
  } cases[] = {{"Liquid0", 375}, {"river0", 375}, {"Liquid1", 250}, {"RIVER1", 250}, {"Liquid2", 500},
               {"River2", 500},  {"Liquid3", 200}, {"river3", 200}, {"Liquid4", 100}, {"River4", 100},
               {"Liquid5", 500}, {"River5", 500},  {"Liquid6", 375}, {"River6", 375}, {"Liquid7", 321},
               {"Decal", 321},   {"", 321}};
  for (const auto& c : cases) EXPECT_EQ(LiquidEditor::DistortFactorOf(c.name), c.factor) << c.name;
  // The variable is global, so it is set back for the tests that follow.
  cvar::z4_distortfactor().SetInt(375);
}

TEST_F(LiquidEditorTest, ChoosingAnEffectSetsTheFactorThenTheShader) {
  Liquid* liquid = NewLiquid();
  ASSERT_NE(liquid, nullptr);
  // A sea lists the seven "Liquid" effects of the bundled library, sorted.
  EXPECT_EQ(Shaders(), (std::vector<std::string>{"Liquid0", "Liquid1", "Liquid2", "Liquid3", "Liquid4", "Liquid5",
                                                 "Liquid6"}));
  // The event carries the entry's id, not its index. Index 3 is "Liquid3", whose factor is 200.
  Send(shaders, XEV_SELECT, shaders->GetIdByIndex(3));
  EXPECT_EQ(liquid->GetEffectName(), "Liquid3");
  EXPECT_EQ(liquid->GetDistortion(), 200);
  EXPECT_EQ(Text("DistortFactorEdit"), "200");
  // A river: the effect name emptied, the outline open, only "River" effects, none chosen.
  kinds->Select(river);
  // Selecting the button only changes the group; the event is what makes the tool switch the
  // liquid's kind.
  Send(kinds);
  EXPECT_EQ(liquid->GetForm(), Liquid::kRiver);
  EXPECT_FALSE(liquid->GetOutline().mClosed);
  EXPECT_EQ(liquid->GetEffectName(), "");
  EXPECT_EQ(shaders->GetCount(), 7);
  for (const std::string& name : Shaders()) EXPECT_EQ(name.substr(0, 5), "River");
  EXPECT_EQ(shaders->GetSelected(), -1);
}

TEST_F(LiquidEditorTest, TypedSteppedAndHeldValuesKeepTheirLowerBounds) {
  Liquid* liquid = NewLiquid();
  ASSERT_NE(liquid, nullptr);
  // The stored value and the shown text are checked apart, because the box rounds: 12.6 is stored
  // in full but shown as "13". Text without a number ends at the lower bound, so "abc" gives a
  // width of 1, just as "0" does.
  const struct {
    const char* box;
    const char* typed;
    float stored;
    const char* shown;
  } typed[] = {
      {"WidthEdit", "0", 1.0f, "1"},          {"WidthEdit", "abc", 1.0f, "1"},
      {"WidthEdit", "12.6", 12.6f, "13"},     {"BorderWidthEdit", "-3", 0.0f, "0"},
      {"BorderWidthEdit", "7.25", 7.25f, "7"}, {"DistortFactorEdit", "-5", 0.0f, "0"},
      {"DistortFactorEdit", "42", 42.0f, "42"},
  };
  for (const auto& c : typed) {
    Type(c.box, c.typed);
    // The distortion is a whole number and is converted so that one float comparison serves the
    // three boxes.
    const float stored = std::string(c.box) == "WidthEdit"         ? liquid->GetWidth()
                         : std::string(c.box) == "BorderWidthEdit" ? liquid->GetBankWidth()
                                                                   : float(liquid->GetDistortion());
    EXPECT_FLOAT_EQ(stored, c.stored) << c.box << " " << c.typed;
    EXPECT_EQ(Text(c.box), c.shown) << c.box << " " << c.typed;
  }
  // Steps of one, bounded.
  Type("WidthEdit", "2");
  // The first step takes the width from 2 to 1, the second finds it at its bound.
  Send(Control("WidthMinus"));
  Send(Control("WidthMinus"));
  EXPECT_FLOAT_EQ(liquid->GetWidth(), 1.0f);
  Send(Control("BorderWidthPlus"));
  // The step starts from the stored 7.25 left by the table above, not from the "7" in the box.
  EXPECT_FLOAT_EQ(liquid->GetBankWidth(), 8.25f);
  Send(Control("DistortFactorM"));
  EXPECT_EQ(liquid->GetDistortion(), 41);
  // Held buttons add the held time times the rate.
  const struct {
    // The rows build on each other. From a width of 1, 250 ms add 1 and 1000 ms add 4, giving 2
    // and then 6; 500 ms take 2 off the border, 8.25 to 6.25. The distortion gains 6 in 1000 ms,
    // but 100 ms are too short to change its whole number.
    const char* button;
    int heldMs;
    float width, bank;
    int distort;
  } held[] = {{"WidthPlus", 250, 2.0f, 8.25f, 41},
              {"WidthPlus", 1000, 6.0f, 8.25f, 41},
              {"BorderWidthMinus", 500, 6.0f, 6.25f, 41},
              {"DistortFactorP", 1000, 6.0f, 6.25f, 47},
              {"DistortFactorM", 100, 6.0f, 6.25f, 47}};
  for (const auto& c : held) {
    EXPECT_TRUE(Send(Control(c.button), XEV_VALUE_CHANGED, c.heldMs));
    EXPECT_FLOAT_EQ(liquid->GetWidth(), c.width) << c.button << " " << c.heldMs;
    EXPECT_FLOAT_EQ(liquid->GetBankWidth(), c.bank) << c.button << " " << c.heldMs;
    EXPECT_EQ(liquid->GetDistortion(), c.distort) << c.button << " " << c.heldMs;
  }
}

TEST_F(LiquidEditorTest, ThePickFindsSeasByTheOutlineAndRiversNearTheirPoints) {
  Liquid* sea = gScene->CreateLiquid();
  Polygon square;
  // The sea is found by the area its outline encloses, so the outline has to be closed.
  square.mClosed = true;
  for (const auto& p : {VisVector_cl(0, 0, 0), VisVector_cl(200, 0, 0), VisVector_cl(200, 200, 0), VisVector_cl(0, 200, 0)})
    square.AddPoint(p);
  sea->SetOutline(square);
  Liquid* river = gScene->CreateLiquid();
  river->SetForm(Liquid::kRiver);
  Polygon line;
  line.AddPoint(1000.0f, 0.0f, 0.0f);
  line.AddPoint(1000.0f, 1000.0f, 0.0f);
  river->SetOutline(line);
  river->SetWidth(100.0f);
  river->SetBankWidth(50.0f);
  // The pick takes two points of a line; adding this to the floor point makes the line vertical.
  const VisVector_cl up(0.0f, 0.0f, 1000.0f);
  // The river runs along x = 1000 with width 100 and border 50. A hit 140 away and a miss 200 away
  // fit a reach of width plus border, 150; half the width plus the border, 100, would miss the
  // point at 1140.
  const struct {
    VisVector_cl floor;
    Liquid* expected;
  } cases[] = {{{100, 100, 0}, sea}, {{1100, 0, 0}, river}, {{1140, 1000, 0}, river}, {{1200, 0, 0}, nullptr},
               {{500, 500, 0}, nullptr}};
  for (const auto& c : cases)
    EXPECT_EQ(LiquidEditor::LiquidAt(c.floor, c.floor + up), c.expected) << c.floor.x << " " << c.floor.y;
}

TEST_F(LiquidEditorTest, ListSelectionRenameAndDelete) {
  Liquid* first = NewLiquid();
  Type("Liquidname", "Pond");
  Liquid* second = NewLiquid();
  Type("Liquidname", "Canal");
  ASSERT_NE(first, second);
  EXPECT_EQ(first->GetName(), "Pond");
  // The list is sorted by name, so the liquid created second comes first.
  EXPECT_STREQ(list->GetItemTextByIndex(0), "Canal");
  EXPECT_STREQ(list->GetItemTextByIndex(1), "Pond");
  Send(list, XEV_SELECT, list->GetIdByIndex(1));
  EXPECT_EQ(tool->GetSelected(), first);
  // Compares addresses: the polygon editor works on the liquid's own outline, not on a copy.
  EXPECT_EQ(gEditor->GetPolygonEditor()->GetPolygon(), first->GetEditableOutline());
  EXPECT_EQ(Text("Liquidname"), "Pond");
  // A cleared list selection empties the name and width, the liquid stays selected.
  Send(list, XEV_SELECT, -1);
  EXPECT_EQ(Text("Liquidname"), "");
  EXPECT_EQ(Text("WidthEdit"), "");
  EXPECT_EQ(tool->GetSelected(), first);
  // Off and on.
  auto* active = dynamic_cast<XCheckBox*>(Control("Activated"));
  // The list selection is still cleared here, so this also shows that the controls act on the
  // tool's liquid and not on the list's entry.
  active->SetChecked(false);
  Send(active);
  EXPECT_FALSE(first->IsActive());
  Send(Control("Delete"));
  EXPECT_EQ(tool->GetSelected(), nullptr);
  EXPECT_EQ(list->GetCount(), 1);
  EXPECT_EQ(gScene->mLiquids.GetCount(), 1);
  // The polygon editor pointed into the deleted liquid, so it must have let go of the outline.
  EXPECT_EQ(gEditor->GetPolygonEditor()->GetPolygon(), nullptr);
  // Leaving the mode lets the polygon editor go.
  Send(list, XEV_SELECT, list->GetIdByIndex(0));
  // The remaining liquid was chosen just before, so that the polygon editor has an outline to
  // release.
  gEditor->SetMode(Editor::kModeScene);
  EXPECT_EQ(gEditor->GetPolygonEditor()->GetPolygon(), nullptr);
  EXPECT_EQ(gEditor->GetPolygonEditor()->listener, nullptr);
}

}  // namespace
