#pragma once
// The mission's trigger check, once per fixed step while the mission runs:
// every active trigger of the scene collects the actors its flags ask for,
// and each collected actor the trigger admits (ETrigger::AdmitsForMission)
// goes to the mission's OnTrigger. An actor that an earlier hook of the same
// step removed is skipped.
