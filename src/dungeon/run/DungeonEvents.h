#pragma once
// The event objects that cell and object events make when they fire: a dungeon menu (stairs,
// cash box, storage, dispenser, a character's menu), the route selection, the old-well
// challenge and a named script function played as a story scene.

#include "game/objects/IEventImpl.h"

#include <memory>

class CDungeon;

/// The dialog's text when the shop's bill keeps the party at the shrine.
inline constexpr const char* kUnpaidBillText = "香霖堂の精算が済んでいないため\n神社から出れません。";

/// The event object of the record's type for the acting actor, a copy of the record inside;
/// null for a type outside the table.
std::unique_ptr<IEventImpl> CreateEventImpl(CDungeon& run, const EventRecord& record, IGameObj* actor);
