#pragma once
// Plays one action's list of presentation commands over the frames: commands start in list
// order in groups that end with the first blocking one, every running command is updated
// each frame, and the next group starts once nothing runs (at most one further group per
// frame). The controller owns its commands.

#include <cstdint>
#include <list>
#include <vector>

class ICommand;

class CCommandController {
public:
    enum State : std::int32_t { New = 0, NextGroup = 1, Starting = 2, Running = 3, Finished = 255 };

    CCommandController() = default;
    explicit CCommandController(State state) : state_(state) {}
    virtual ~CCommandController();
    CCommandController(const CCommandController&) = delete;
    CCommandController& operator=(const CCommandController&) = delete;

    /// Appends a command and owns it from now on; null is ignored.
    void AddCommand(ICommand* command);
    /// Deletes every command and empties the list; the state stays.
    void Clear();
    /// One frame step; the list has played when the state is Finished.
    void Update(float dt);

    /// The play state; Finished once the whole list has played.
    State GetState() const { return state_; }
    /// Re-arms the controller (an action's Begin: Finished becomes New).
    void SetState(State state) { state_ = state; }
    /// Whether the state is Finished.
    bool IsFinished() const { return state_ == Finished; }
    /// Commands of the list, played or not.
    std::size_t GetCount() const { return commands_.size(); }
    /// The commands of the list in order, played or not (still owned by the list).
    const std::list<ICommand*>& GetCommands() const { return commands_; }
    /// Commands started and not yet done.
    std::size_t GetRunningCount() const { return running_.size(); }

private:
    void StartGroup();
    void UpdateRunning(float dt);

    State state_ = New;
    std::list<ICommand*> commands_;
    std::list<ICommand*>::iterator cursor_ = commands_.end();
    std::vector<ICommand*> running_;
};
