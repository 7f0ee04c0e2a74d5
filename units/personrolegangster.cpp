/*
 * Keeps a gangster's behaviour number and moves his settings to and from two stores, the map block
 * and the saved-state archive. Each writer puts the values out in a fixed order which its reader
 * repeats, so the two halves of a pair must change together. Both readers fill local variables
 * first and touch the fields only after every read has succeeded, so a failed read leaves the role
 * as it was. The stores differ on an unknown behaviour number: the map reader replaces it and goes
 * on, while the archive reader fails.
 */
#include "units/personrolegangster.h"

#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "units/eperson.h"
#include "world/blockreader.h"

PersonRoleGangster::PersonRoleGangster(EPerson* owner) : PersonRoleInfo(owner, ROLE_GANGSTER) {
  // Going through SetBehaviour rather than leaving the field's default also makes the owner show
  // the gangster symbol from the start.
  SetBehaviour(BEHAVIOUR_GANGSTER_ATTACKSQUAD);
}

void PersonRoleGangster::SetBehaviour(int behaviour) {
  mBehaviour = behaviour;
  // The number is already stored at this point, so a role without an owner still keeps it; only
  // the symbol is left out.
  if (mOwner == nullptr) return;
  const bool disguised = behaviour == BEHAVIOUR_GANGSTER_CIVILARMED || behaviour == BEHAVIOUR_GANGSTER_CIVILUNARMED;
  mOwner->ShowGangsterSymbol(!disguised);
}

bool PersonRoleGangster::WriteToMap(BLFile* file) {
  FileBlockWriter out(file);
  out.Byte(mFleeing ? 1 : 0);
  out.Float(mWarningRange);
  out.Float(mShootRange);
  out.Float(mSpreadAngle);
  out.Float(mShootPower);
  out.Int(mShootFrequency);
  out.Float(mSightAngle);
  out.Int(mBehaviour);
  // The flight range has to stay last: ReadFromMap skips it for block versions up to 256, and a
  // value after it would then be read from the wrong place.
  out.Float(mCivilsFleeRange);
  return out.Ok();
}

bool PersonRoleGangster::ReadFromMap(BLFile* file, int blockVersion) {
  if (!CheckBlockVersion(blockVersion)) return false;
  FileBlockReader in(file, "Person role");
  uint8_t fleeing = 0;
  // The flight range starts from the field's present value, not 0, so a block without it leaves
  // that setting unchanged.
  float warning = 0, shootRange = 0, spread = 0, power = 0, sight = 0, flee = mCivilsFleeRange;
  int32_t frequency = 0, behaviour = 0;
  if (!in.Byte(fleeing, "the fleeing flag") || !in.Float(warning, "the warning range") ||
      !in.Float(shootRange, "the shooting range") || !in.Float(spread, "the spread angle") ||
      !in.Float(power, "the shooting power") || !in.Int(frequency, "the shooting frequency") ||
      !in.Float(sight, "the sight angle") || !in.Int(behaviour, "the gangster behaviour"))
    return false;
  // Version 257 is the first that has this value; at 256 the read is skipped and flee keeps its
  // starting value.
  if (blockVersion > 256 && !in.Float(flee, "the civilians' flight range")) return false;
  // A bad number does not reject the map: 12, for example, is logged and becomes 1.
  if (behaviour < 0 || behaviour > kMaxBehaviour) {
    LogPrintf("!Person %d: gangster behaviour %d is unknown; it is taken as %d", mOwner->mID, behaviour,
              int(BEHAVIOUR_GANGSTER_ATTACKSQUAD));
    behaviour = BEHAVIOUR_GANGSTER_ATTACKSQUAD;
  }
  mFleeing = fleeing != 0;
  mWarningRange = warning;
  mShootRange = shootRange;
  mSpreadAngle = spread;
  mShootPower = power;
  mShootFrequency = frequency;
  mSightAngle = sight;
  mBehaviour = behaviour;
  mCivilsFleeRange = flee;
  return true;
}

bool PersonRoleGangster::WriteOwnState(Archive& archive) {
  archive.Write(mWarningRange);
  archive.Write(mShootRange);
  archive.Write(mSpreadAngle);
  archive.Write(mShootPower);
  archive.Write(static_cast<int>(mShootFrequency));
  archive.Write(mSightAngle);
  archive.Write(static_cast<int>(mBehaviour));
  archive.Write(mProvoked);
  archive.Write(mWarningSent);
  archive.Write(mStoneThrowLifeDuration);
  archive.Write(mShotCooldown);
  archive.Write(mShootAtPsychologist);
  archive.Write(mCivilsFleeRange);
  archive.Write(static_cast<int>(mPrimaryTargetID));
  archive.Write(mCivilsFleeing);
  return true;
}

bool PersonRoleGangster::ReadOwnState(Archive& archive) {
  ArchiveBlockReader in(archive, "Gangster role");
  float warning = 0, shootRange = 0, spread = 0, power = 0, sight = 0, stone = 0, cooldown = 0, flee = 0;
  int32_t frequency = 0, behaviour = 0, primary = -1;
  bool provoked = false, warned = false, psychologist = false, civilsFleeing = true;
  if (!in.Float(warning, "the warning range") || !in.Float(shootRange, "the shooting range") ||
      !in.Float(spread, "the spread angle") || !in.Float(power, "the shooting power") ||
      !in.Int(frequency, "the shooting frequency") || !in.Float(sight, "the sight angle") ||
      !in.Int(behaviour, "the behaviour") || !in.Bool(provoked, "the provoked flag") ||
      !in.Bool(warned, "the warning flag") || !in.Float(stone, "the stone's life") ||
      !in.Float(cooldown, "the shot cooldown") || !in.Bool(psychologist, "the psychologist flag") ||
      !in.Float(flee, "the civilians' flight range") || !in.Int(primary, "the primary target") ||
      !in.Bool(civilsFleeing, "the civilians' flight"))
    return false;
  // Checked before the first field is assigned, so a rejected archive changes nothing in the role.
  if (behaviour < 0 || behaviour > kMaxBehaviour)
    return in.Fail("gangster behaviour %d is unknown (0 to %d)", behaviour, kMaxBehaviour);
  mWarningRange = warning;
  mShootRange = shootRange;
  mSpreadAngle = spread;
  mShootPower = power;
  mShootFrequency = frequency;
  mSightAngle = sight;
  mProvoked = provoked;
  mWarningSent = warned;
  mStoneThrowLifeDuration = stone;
  mShotCooldown = cooldown;
  mShootAtPsychologist = psychologist;
  mCivilsFleeRange = flee;
  mPrimaryTargetID = primary;
  mCivilsFleeing = civilsFleeing;
  // Set through the method, not the field, so that the owner's symbol follows the loaded
  // behaviour.
  SetBehaviour(behaviour);
  return true;
}
