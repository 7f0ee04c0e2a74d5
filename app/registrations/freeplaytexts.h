#pragma once
// Texts of free play: the names of the event kinds (each also the key of the
// event's messages in the string tables), the supervisor's message keys, and
// the names of map objects, paths, sounds, prototypes and effects that the
// events, their observers and the free-play controller look up.

namespace freeplaytexts {

struct EventName {
  const char* eventClass;
  const char* name;
};

// Each event class with the name it goes by.
inline constexpr EventName kEventNames[] = {
    {"EFPGasExplosion", "ID_FREEPLAY_EVENT_EXPLOSION"},
    {"EFPRunningAmok", "ID_FREEPLAY_EVENT_RUNNINGAMOK"},
    {"EFPBecomingMurderer", "ID_FREEPLAY_EVENT_MURDER"},
    {"EFPEarthquake", "ID_FREEPLAY_EVENT_EARTHQUAKE"},
    {"EFPEventCivilcarDefect", "ID_FREEPLAY_EVENT_CIVILCARDEFECT"},
    {"EFPEventShortCircuit", "ID_FREEPLAY_EVENT_SHORTCIRCUIT_HOUSE"},
    {"EFPPickpocketing", "ID_FREEPLAY_EVENT_PICKPOCKETING"},
    {"EFPEventTrafficLightFailure", "ID_FREEPLAY_EVENT_DEFECTIVETRAFFICLIGHT"},
    {"EFPEventRailwayCrossingFailure", "ID_FREEPLAY_EVENT_DEFECTIVERAILWAYGATE"},
    {"EFPEventSuicideDrowning", "ID_FREEPLAY_EVENT_SUICIDE"},
    {"EFPBomber", "ID_FREEPLAY_EVENT_BOMBER"},
    {"EFPRowdy", "ID_FREEPLAY_EVENT_ROWDY"},
    {"EFPHostageTaking", "ID_FREEPLAY_EVENT_HOSTAGETAKING"},
    {"EFPRabidDog", "ID_FREEPLAY_EVENT_RABIDDOG"},
    {"EFPDemonstration", "ID_FREEPLAY_EVENT_DEMONSTRATION"},
    {"EFPBankRobbery", "ID_FREEPLAY_EVENT_BANKROBBERY"},
    {"EFPEventSuicideTrack", "ID_FREEPLAY_EVENT_SUICIDE_TRACK"},
    {"EFPEventSuicideWindow", "ID_FREEPLAY_EVENT_SUICIDE_WINDOW"},
    {"EFPEventShopLifting", "ID_FREEPLAY_EVENT_SHOPLIFTING"},
    {"EFPEventCarTheft", "ID_FREEPLAY_EVENT_CARTHEFT"},
    {"EFPBombExplosion", "ID_FREEPLAY_EVENT_BOMB_EXPLOSION"},
    {"EFPForestFire", "ID_FREEPLAY_EVENT_FORESTFIRE"},
    {"EFPCarAccidentNoWater", "ID_FREEPLAY_EVENT_CAR_ACCIDENT_NO_WATER"},
    {"EFPRiotMob", "ID_FREEPLAY_EVENT_RIOT_MOB"},
    {"EFPPunchFest", "ID_FREEPLAY_EVENT_PUNCHFEST"},
    {"EFPBirdFlu", "ID_FREEPLAYPELUNE_EVENT_BIRDS"},
    {"EFPHail", "ID_FREEPLAYPELUNE_EVENT_HAILSTORM"},
    {"EFPAmokDrive", "ID_FREEPLAYPELUNE_EVENT_AMOKDRIVER"},
    {"EFPTrafficJam", "ID_FREEPLAYPELUNE_EVENT_TRAFFICJAM"},
    {"EFPHydrantDamaged", "ID_FREEPLAYPELUNE_EVENT_HYDRANT"},
    {"EFPSaboteur", "ID_FREEPLAYPELUNE_EVENT_SABOTEUR"},
    {"EFPElectricShock", "ID_FREEPLAYPELUNE_EVENT_ELECTRICITY"},
    {"EFPSniper", "ID_FREEPLAYPELUNE_EVENT_SNIPER"},
    {"EFPMissingPerson", "ID_FREEPLAYPELUNE_EVENT_MISSING_PERSON"},
    {"EFPHomicide", "ID_FREEPLAYPELUNE_EVENT_MURDER_VICTIM"},
    {"EFPRadioactiveCloud", "ID_FREEPLAYPELUNE_EVENT_RADIOACTIVE_CLOUD"},
    {"EFPZombie", "ID_FREEPLAYPELUNE_EVENT_HALLOWEEN"},
    {"EFPSylvester", "ID_FREEPLAY_EVENT_SYLVESTER"},
};

// Further event names of the events that report several kinds.
inline constexpr const char* kFurtherEventNames[] = {
    "ID_FREEPLAY_EVENT_SHORTCIRCUIT_PERSON",
    "ID_FREEPLAY_EVENT_SHORTCIRCUIT_HOUSEANDPERSON",
    "ID_FREEPLAY_EVENT_IMPLODINGTV_PERSON",
    "ID_FREEPLAY_EVENT_IMPLODINGTV_HOUSE",
    "ID_FREEPLAY_EVENT_IMPLODINGTV_HOUSEANDPERSON",
    "ID_FREEPLAY_EVENT_CARACCIDENT",
    "ID_FREEPLAY_EVENT_SEWERAGE_EXPLOSION",
    "ID_FREEPLAY_EVENT_MASS_CARAMBOLAGE",
};

// The supervisor's message keys, in the order the events use them.
inline constexpr const char* kSupervisorKeys[] = {
    "ID_SUPERV_EVENT04",
    "ID_SUPERV_EVENT03",
    "ID_SUPERV_EVENT04",
    "ID_SUPERV_EVENT07",
    "ID_SUPERV_EVENT06",
    "ID_SUPERV_EVENT08",
    "ID_SUPERV_EVENT41",
    "ID_SUPERV_EVENT42",
};

// Names of map objects, paths, sounds, prototypes and effects.
inline constexpr const char16_t* kObjectNames[] = {
    u"escapepath",
    u"vehicle_contam",
    u"ccar",
    u"amokpath",
    u"mod:Audio/FX/misc/earthquake.wav",
    u"shop",
    u"carthief",
    u"stolencar",
    u"flu",
    u"amokdrivepath",
    u"mod:Prototypes/Persons/Civil/streetracer03.z4p",
    u"traffic_car",
    u"hydrant",
    u"water",
    u"effect",
    u"ebox",
    u"sniper",
    u"missing",
    u"victim",
    u"homicide",
    u"radioactive",
    u"mod:Prototypes/Objects/Particles/contam4.z4p",
    u"zombie",
    u"firework",
    u"gate",
    u"industry_contam",
};

// Texts of the events and observers.
inline constexpr const char* kEventTexts[] = {
    "gasexplosion",
    "bombexplosion",
    "findtarget",
    "destroy",
    "useobjmidloop",
};

// Names of the map objects of the forest fire, the riot mob and the brawl.
inline constexpr const char16_t* kForestFire = u"FORESTFIRE";
inline constexpr const char16_t* kMob = u"MOB";
inline constexpr const char16_t* kPunchFest = u"PUNCHFEST";

}  // namespace freeplaytexts
