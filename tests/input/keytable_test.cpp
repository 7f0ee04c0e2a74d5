/*
 * Holds the key table, the key names and the keyboard controls against one another. The first two
 * tests walk and query the table alone, the third checks names for fixed codes. The last one joins
 * them: it builds "Keyboard0." plus the name of an entry's scan code and expects the input manager
 * to answer with the control for that same code.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/input/viskeytable.h"
#include "input/keynames.h"
#include "tests/input/inputfixture.h"

TEST(KeyTable, EachScancodeAndEachScanCodeHasOneEntry) {
  std::set<int> scancodes, codes;
  for (int i = 0; i < VisKeyTable_GetCount(); ++i) {
    const VisKeyEntry_t& key = VisKeyTable_GetEntry(i);
    // insert() reports false for a value already in the set, so a duplicate names itself here.
    EXPECT_TRUE(scancodes.insert(key.scancode).second) << "scancode " << key.scancode;
    EXPECT_TRUE(codes.insert(key.diCode).second) << "scan code " << key.diCode;
    // Compares addresses: the lookup has to return the table's own entry, not an equal copy.
    EXPECT_EQ(VisKeyTable_FindScancode(key.scancode), &key);
    EXPECT_EQ(VisKeyTable_FindDICode(key.diCode), &key);
    // Every key the table reports has a name of its own.
    EXPECT_EQ(KeyName(key.diCode).Find('u') == 0 && KeyName(key.diCode).Length() == 9, false) << key.diCode;
  }
  EXPECT_EQ(VisKeyTable_FindDICode(0), nullptr);
}

TEST(KeyTable, LeftAndRightModifiersStayApart) {
  const struct {
    int diCode;
    int virtualKey;
    int generic;
  } cases[] = {{42, 0xA0, 0x10}, {54, 0xA1, 0x10},  {29, 0xA2, 0x11},  {157, 0xA3, 0x11},
               {56, 0xA4, 0x12}, {184, 0xA5, 0x12}, {219, 0x5B, 0x5B}, {220, 0x5C, 0x5C}};
  // Scan codes 42 and 54 give 0xA0 and 0xA1, yet both reduce to the generic 0x10; the last two
  // rows are their own generic key.
  for (const auto& c : cases) {
    const VisKeyEntry_t* key = VisKeyTable_FindDICode(c.diCode);
    ASSERT_NE(key, nullptr) << c.diCode;
    EXPECT_EQ(key->virtualKey, c.virtualKey);
    EXPECT_EQ(VisKeyTable_GenericKey(key->virtualKey), c.generic);
  }
}

TEST(KeyNames, CodesWithoutANameAreUnknownInHexadecimal) {
  const struct {
    int code;
    const char* name;
  } cases[] = {{0, "unknown00"}, {84, "unknown54"}, {255, "unknownFF"},  {1, "Escape"}, {26, "("},
               {41, "^"},        {54, "RShift"},    {78, "NP+"},         {87, "F11"},   {201, "PgUp"},
               {156, "Enter"},   {28, "Return"},    {237, "MediaSelect"}};
  for (const auto& c : cases) EXPECT_EQ(KeyName(c.code), c.name) << c.code;
  // One past 255 the name is empty, not "unknown100".
  EXPECT_EQ(KeyName(256), "");
}

TEST_F(InputTest, EveryKeyIsFoundByItsNameAndCarriesItsScanCode) {
  for (int i = 0; i < VisKeyTable_GetCount(); ++i) {
    const VisKeyEntry_t& key = VisKeyTable_GetEntry(i);
    const BLString name = BLString("Keyboard0.") + KeyName(key.diCode);
    InputControl* control = manager->FindControl(name.Text());
    ASSERT_NE(control, nullptr) << name.Text();
    EXPECT_EQ(control->GetRangeStart(), key.diCode);
    EXPECT_EQ(control->GetKind(), ICK_KEY);
    EXPECT_EQ(control->GetSerialName(), name);
    // Lookup by name and lookup by scan code must end at the same object.
    EXPECT_EQ(Keyboard()->GetKeyControl(key.diCode), control);
  }
  // The lower-case spelling must find the control too.
  EXPECT_EQ(BLString(manager->FindControl("keyboard0.f11")->GetStringId().Text()), "ID_INPUTCODE_KEY_F11");
}
