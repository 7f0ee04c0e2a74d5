#pragma once
// Change handlers that keep a setting within its range: in the check phase
// each reads the proposed text as a number (as the C conversions to int and
// to double read it), refuses a value outside the range and prints why; the
// apply phase is accepted and left to the setting's owner, whose own handler
// calls the one here for its check phase. Bounds are inclusive, except that
// r_fov must be above 0.
#include "baselib/console/configvar.h"

namespace range {

bool r_fov(ConfigVar& var, int phase, const BLString& text);
bool r_tex_bits(ConfigVar& var, int phase, const BLString& text);
bool r_tex_detail(ConfigVar& var, int phase, const BLString& text);
bool r_tex_mipbias(ConfigVar& var, int phase, const BLString& text);
bool r_tex_anisotropic(ConfigVar& var, int phase, const BLString& text);
bool r_obj_detail(ConfigVar& var, int phase, const BLString& text);
bool r_modellight_detail(ConfigVar& var, int phase, const BLString& text);
bool r_cs_lightingdetail(ConfigVar& var, int phase, const BLString& text);
bool r_cs_detail(ConfigVar& var, int phase, const BLString& text);
bool r_cs_collisionaccuracy(ConfigVar& var, int phase, const BLString& text);
bool r_hf_detail(ConfigVar& var, int phase, const BLString& text);
bool r_hf_collisionaccuracy(ConfigVar& var, int phase, const BLString& text);
bool r_light_specdetail(ConfigVar& var, int phase, const BLString& text);
bool r_df_type(ConfigVar& var, int phase, const BLString& text);
bool r_df_start(ConfigVar& var, int phase, const BLString& text);
bool r_df_end(ConfigVar& var, int phase, const BLString& text);
bool r_df_exp(ConfigVar& var, int phase, const BLString& text);
bool r_df_red(ConfigVar& var, int phase, const BLString& text);
bool r_df_green(ConfigVar& var, int phase, const BLString& text);
bool r_df_blue(ConfigVar& var, int phase, const BLString& text);
bool r_geomem_loc(ConfigVar& var, int phase, const BLString& text);
bool r_geomem_size(ConfigVar& var, int phase, const BLString& text);
bool s_mousespeed(ConfigVar& var, int phase, const BLString& text);


}  // namespace range
