#pragma once
// The incident events by class name and their observers by kind, as the
// controller makes them at set-up and the save-game loader makes them empty.
class EFPEvent;
class EFPObserver;

// An incident event of the class; null for a class that is not an incident.
EFPEvent* CreateIncidentEvent(const char16_t* className);
// An empty observer of the kind; null for a kind without one.
EFPObserver* CreateIncidentObserver(int kind);
