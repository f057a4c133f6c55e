#pragma once
// How the records of GameEvents are written in the event trace (engine::EventTrace): each
// record's fields by their names; an actor as its object name and position; a catalogue item as
// its itemSubType.
namespace engine {
class EventTrace;
}

void describeGameEventsForTrace(engine::EventTrace& trace);
