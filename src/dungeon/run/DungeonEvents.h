#pragma once
// The event objects that cell and object events make when they fire: a dungeon menu (stairs,
// cash box, storage, dispenser, a character's menu), the route selection, the old-well
// challenge and a named script function played as a story scene.

#include "game/objects/IEventImpl.h"

#include <cstdint>
#include <memory>

class CDungeon;

/// The types of event records.
enum eEventType : std::int32_t {
    kEventCallScript = 0,
    kEventStair = 1,
    kEventStairEx = 2,
    kEventRouteSelect = 3,
    kEventCashbox = 4,
    kEventStorage = 5,
    kEventDispenser = 6,
    kEventFirstCharacter = 7,
    kEventLastCharacter = 20,
    kEventOldWell = 21,
};

/// The dialog's text when the shop's bill keeps the party at the shrine.
inline constexpr const char* kUnpaidBillText = "香霖堂の精算が済んでいないため\n神社から出れません。";

/// The event object of the record's type for the acting actor, a copy of the record inside;
/// null for a type outside the table.
std::unique_ptr<IEventImpl> CreateEventImpl(CDungeon& run, const EventRecord& record, IGameObj* actor);
