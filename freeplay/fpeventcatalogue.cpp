/*
 * Defines the two event tables and the lookup that turns a listed event's score key into points. A
 * table row ties a class name to a score key and a text id. An EFPListedEvent keeps only the
 * pointer to its key and asks the free-play parameters for the value each time GetScore is called,
 * so it stores no points itself.
 */
#include "freeplay/fpeventcatalogue.h"

#include "freeplay/efreeplay.h"

// The order of the rows carries meaning, so a new row must not be put in at random. The bound
// comes from the header and has to change with the table: a surplus row does not compile, while a
// missing one would leave an entry of null pointers. Variants such as EFPEventCigarette and
// EFPEventCigaretteNoHouses share a text id but have separate score keys, so a text id does not
// identify one row.
const FreeplayCatalogueEntry kFreeplayCatalogue[kFreeplayListedEvents] = {
    {u"EFPEventCigarette", "ScoreCigarette", u"ID_FREEPLAY_EVENT_CIGARETTE"},
    {u"EFPEventCigaretteNoHouses", "ScoreCigaretteNoHouses", u"ID_FREEPLAY_EVENT_CIGARETTE"},
    {u"EFPRandomFire", "ScoreRandomFire", u"ID_FREEPLAY_EVENT_RANDOMFIRE"},
    {u"EFPRandomFireNoHouses", "ScoreRandomFireNoHouses", u"ID_FREEPLAY_EVENT_RANDOMFIRE"},
    {u"EFPEventHeartAttack", "ScoreHeartAttack", u"ID_FREEPLAY_EVENT_HEARTATTACK"},
    {u"EFPEventFall", "ScoreFall", u"ID_FREEPLAY_EVENT_FALL"},
    {u"EFPEventShock", "ScoreShock", u"ID_FREEPLAY_EVENT_SHOCK"},
    {u"EFPEventFoodPoisoning", "ScoreFoodPoisoning", u"ID_FREEPLAY_EVENT_FOOD_POISONING"},
    {u"EFPEventCirculatoryCollapse", "ScoreCirculatoryCollapse", u"ID_FREEPLAY_EVENT_CIRCULATORY_COLLAPSE"},
    {u"EFPEventStroke", "ScoreStroke", u"ID_FREEPLAY_EVENT_STROKE"},
    {u"EFPEventFlashStrike", "ScoreFlashStrike", u"ID_FREEPLAY_EVENT_FLASHSTRIKE"},
    {u"EFPGasExplosion", "ScoreGasExplosion", u"ID_FREEPLAY_EVENT_EXPLOSION"},
    {u"EFPPickpocketing", "ScorePickpocketing", u"ID_FREEPLAY_EVENT_PICKPOCKETING"},
    {u"EFPBecomingMurderer", "ScoreBecomingMurderer", u"ID_FREEPLAY_EVENT_MURDER"},
    {u"EFPRunningAmok", "ScoreRunningAmok", u"ID_FREEPLAY_EVENT_RUNNINGAMOK"},
    {u"EFPEventTrafficLightFailure", "ScoreTrafficLightFailure", u"ID_FREEPLAY_EVENT_DEFECTIVETRAFFICLIGHT"},
    {u"EFPEventRailwayCrossingFailure", "ScoreRailwayCrossingFailure", u"ID_FREEPLAY_EVENT_DEFECTIVERAILWAYGATE"},
    {u"EFPEventSuicideDrowning", "ScoreSuicideDrowning", u"ID_FREEPLAY_EVENT_SUICIDE"},
    {u"EFPEventCarAccident", "ScoreCarAccident", u"ID_FREEPLAY_EVENT_CARACCIDENT"},
    {u"EFPCarAccidentNoWater", "ScoreCarAccidentNoWater", u"ID_FREEPLAY_EVENT_CAR_ACCIDENT_NO_WATER"},
    {u"EFPEventShopLifting", "ScoreShopLifting", u"ID_FREEPLAY_EVENT_SHOPLIFTING"},
    {u"EFPEventCarTheft", "ScoreCarTheft", u"ID_FREEPLAY_EVENT_CARTHEFT"},
    {u"EFPBomber", "ScoreBomber", u"ID_FREEPLAY_EVENT_BOMBER"},
    {u"EFPRowdy", "ScoreRowdy", u"ID_FREEPLAY_EVENT_ROWDY"},
    {u"EFPHostageTaking", "ScoreHostageTaking", u"ID_FREEPLAY_EVENT_HOSTAGETAKING"},
    {u"EFPEarthquake", "ScoreEarthquake", u"ID_FREEPLAY_EVENT_EARTHQUAKE"},
    {u"EFPArsonist", "ScoreArsonist", u"ID_FREEPLAY_EVENT_ARSONIST"},
    {u"EFPRabidDog", "ScoreRabidDog", u"ID_FREEPLAY_EVENT_RABIDDOG"},
    {u"EFPEventCivilcarDefect", "ScoreCivilcarDefect", u"ID_FREEPLAY_EVENT_CIVILCARDEFECT"},
    {u"EFPEventShortCircuit", "ScoreShortCircuit", u"ID_FREEPLAY_EVENT_SHORTCIRCUIT_HOUSE"},
    {u"EFPDemonstration", "ScoreDemonstration", u"ID_FREEPLAY_EVENT_DEMONSTRATION"},
    {u"EFPBombExplosion", "ScoreBombExplosion", u"ID_FREEPLAY_EVENT_BOMB_EXPLOSION"},
    {u"EFPForestFire", "ScoreForestFire", u"ID_FREEPLAY_EVENT_FORESTFIRE"},
    {u"EFPRiotMob", "ScoreRiotMob", u"ID_FREEPLAY_EVENT_RIOT_MOB"},
    {u"EFPPunchFest", "ScorePunchFest", u"ID_FREEPLAY_EVENT_PUNCHFEST"},
    {u"EFPBankRobbery", "ScoreBankRobbery", u"ID_FREEPLAY_EVENT_BANKROBBERY"},
    {u"EFPEventSuicideTrack", "ScoreSuicideTrack", u"ID_FREEPLAY_EVENT_SUICIDE_TRACK"},
    {u"EFPEventSuicideWindow", "ScoreSuicideWindow", u"ID_FREEPLAY_EVENT_SUICIDE_WINDOW"},
};

// Uses the same row layout but has its own count and its own text id prefix. An index into this
// table means nothing in kFreeplayCatalogue.
const FreeplayCatalogueEntry kFreeplaySecondCatalogue[kFreeplaySecondEvents] = {
    {u"EFPHail", "ScoreHail", u"ID_FREEPLAYPELUNE_EVENT_HAILSTORM"},
    {u"EFPElectricShock", "ScoreElectricShock", u"ID_FREEPLAYPELUNE_EVENT_ELECTRICITY"},
    {u"EFPSaboteur", "ScoreSaboteur", u"ID_FREEPLAYPELUNE_EVENT_SABOTEUR"},
    {u"EFPSniper", "ScoreSniper", u"ID_FREEPLAYPELUNE_EVENT_SNIPER"},
    {u"EFPHomicide", "ScoreHomicide", u"ID_FREEPLAYPELUNE_EVENT_MURDER_VICTIM"},
    {u"EFPRadioactiveCloud", "ScoreRadioactiveCloud", u"ID_FREEPLAYPELUNE_EVENT_RADIOACTIVE_CLOUD"},
    {u"EFPBirdFlu", "ScoreBirdFlu", u"ID_FREEPLAYPELUNE_EVENT_BIRDS"},
};

// Without a free-play controller an event is worth 1 point. The key pointer is not copied by the
// constructor, so it must outlive the event, as the string literals in the tables do.
int EFPListedEvent::GetScore() { return gFreeplay != nullptr ? gFreeplay->GetParameters().GetScore(mScoreKey) : 1; }
