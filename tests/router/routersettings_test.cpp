// The route finder's settings read through the configuration variables: the
// default while a name is unregistered, the variable's value as it changes,
// the default again once it is taken out, and each name its own variable
// wherever the caller keeps it.
#include "router/routersettings.h"

#include <gtest/gtest.h>

#include <cstring>

#include "baselib/console/configvar.h"
#include "baselib/console/configvarmanager.h"

namespace {

TEST(RouterSettings, ReadTheVariableOfTheNameWhileItIsRegistered) {
  ConfigVarManager* vars = ConfigVarManager::GetInstance();
  ASSERT_NE(vars, nullptr);
  EXPECT_EQ(RouterSettingInt("t_rf_work", 7), 7);
  EXPECT_EQ(RouterSettingFloat("t_rf_depth", 9.0f), 9.0f);
  // A variable registers itself when it is made.
  ConfigVar work("t_rf_work", 40);
  EXPECT_EQ(RouterSettingInt("t_rf_work", 7), 40);
  EXPECT_EQ(RouterSettingFloat("t_rf_depth", 9.0f), 9.0f);  // not made yet
  ConfigVar depth("t_rf_depth", 1.5f);
  ConfigVar debug("t_rf_view", true);
  EXPECT_EQ(RouterSettingFloat("t_rf_depth", 9.0f), 1.5f);
  EXPECT_TRUE(RouterSettingBool("t_rf_view", false));
  // Changed values are read at once.
  work.SetInt(41);
  depth.SetFloat(2.5f);
  debug.SetBool(false);
  EXPECT_EQ(RouterSettingInt("t_rf_work", 7), 41);
  EXPECT_EQ(RouterSettingFloat("t_rf_depth", 9.0f), 2.5f);
  EXPECT_FALSE(RouterSettingBool("t_rf_view", true));
  // Names in one buffer that changes: each text its own variable.
  char name[16];
  std::strcpy(name, "t_rf_work");
  EXPECT_EQ(RouterSettingInt(name, 7), 41);
  std::strcpy(name, "t_rf_none");
  EXPECT_EQ(RouterSettingInt(name, 7), 7);
  std::strcpy(name, "T_RF_WORK");  // names ignore case
  EXPECT_EQ(RouterSettingInt(name, 7), 41);
  // Taken out: the default again; registered anew: its value.
  vars->Unregister(&work);
  EXPECT_EQ(RouterSettingInt("t_rf_work", 7), 7);
  vars->Register(&work);
  EXPECT_EQ(RouterSettingInt("t_rf_work", 7), 41);
  vars->Unregister(&work);
  vars->Unregister(&depth);
  vars->Unregister(&debug);
  EXPECT_EQ(RouterSettingFloat("t_rf_depth", 9.0f), 9.0f);
  EXPECT_TRUE(RouterSettingBool("t_rf_view", true));
}

}  // namespace
