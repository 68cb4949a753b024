#pragma once
// The engine manager: its lifetime brackets the process. Constructing it marks the engine
// alive and records the base directory; destroying it waits for every engine thread and
// ends the main thread.

namespace Kavra {

class KaKavraManager {
public:
    KaKavraManager();
    KaKavraManager(const KaKavraManager&) = delete;
    KaKavraManager& operator=(const KaKavraManager&) = delete;
    virtual ~KaKavraManager();
};

} // namespace Kavra
