/*
 * Turns the raw results of a mission into the texts, bar sizes and pictures of the result screen,
 * with no state beyond a constant medal table.
 */
#include "Gui/missionresultrows.h"

#include <algorithm>
#include <cmath>

namespace missionresult {

namespace {
// FindMedal indexes this by category minus 1, so the order of the rows is the category order.
const Medal kMissionResultMedals[6] = {
    {u"base:UI/Game/MissionResult/medal_ambulance.dds", "ID_SUPERV_AWARD01", "ID_STATIC_AWARD_AMBULANCE"},
    {u"base:UI/Game/MissionResult/medal_police.dds", "ID_SUPERV_AWARD02", "ID_STATIC_AWARD_POLICE"},
    {u"base:UI/Game/MissionResult/medal_firedep.dds", "ID_SUPERV_AWARD03", "ID_STATIC_AWARD_FIRE"},
    {u"base:UI/Game/MissionResult/medal_dog.dds", "ID_SUPERV_AWARD04", "ID_STATIC_AWARD_DOG"},
    {u"base:UI/Game/MissionResult/medal_civil.dds", "ID_SUPERV_AWARD05", "ID_STATIC_AWARD_CIVILPROTECTION"},
    {u"base:UI/Game/MissionResult/medal_final.dds", "ID_SUPERV_AWARD06", "ID_STATIC_AWARD_SPECIAL"},
};
}  // namespace

RatingBar MakeRatingBar(float rating, float fullWidth) {
  // NaN counts as 0.
  const float r = rating >= 0.0f ? std::min(rating, 1.0f) : 0.0f;
  RatingBar bar;
  bar.width = fullWidth * r;
  // A rating of 0 gives a bar of width 0, but its image keeps width 1.
  bar.imageWidth = std::max(bar.width, 1.0f);
  if (r < 0.31f) bar.mark = u"base:UI/Game/MissionResult/bad.dds";
  else if (r < 0.71f) bar.mark = u"base:UI/Game/MissionResult/medium.dds";
  else bar.mark = u"base:UI/Game/MissionResult/good.dds";
  return bar;
}

BLWString FormatMissionTime(int64_t ticks) {
  // Negative ticks count as 0. At 20 ticks a second, 73220 ticks are 3661 seconds, shown as
  // 01:01:01.
  const int64_t seconds = std::max<int64_t>(ticks, 0) / 20;
  return BLWString::Printf(u"%02d:%02d:%02d", static_cast<int>(std::min<int64_t>(seconds / 3600, 999999)),
                           static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
}

int64_t MoneySpent(int32_t budget, bool easiest, int32_t moneyLeft) {
  // The budget is widened before doubling: 2000000000 doubled would overflow 32 bits.
  const int64_t full = easiest ? static_cast<int64_t>(budget) * 2 : budget;
  return full - moneyLeft;
}

BLWString FormatEfficiency(float efficiency) {
  // Floor rounds down, so 0.999 shows 99 and -0.005 shows -1.
  const double percent = std::floor(static_cast<double>(efficiency) * 100.0);
  // Huge values are cut to one billion either way to fit an int.
  const int shown = percent >= 0.0 ? static_cast<int>(std::min(percent, 1e9)) : static_cast<int>(std::max(percent, -1e9));
  return BLWString::Printf(u"%d", shown);
}

const Medal* FindMedal(int category) {
  return category >= 1 && category <= 6 ? &kMissionResultMedals[category - 1] : nullptr;
}

}  // namespace missionresult
