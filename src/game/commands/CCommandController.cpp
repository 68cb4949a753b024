/*
 * Runs its commands in order, in groups that end with a blocking command or the end of the list.
 * Each update advances the whole running group, finishes what is done, and moves on only when the
 * group is empty. The controller owns the commands and deletes them in Clear.
 */
#include "game/commands/CCommandController.h"

#include "game/commands/ICommand.h"

CCommandController::~CCommandController()
{
    Clear();
}

void CCommandController::AddCommand(ICommand* command)
{
    if (command)
        commands_.push_back(command);
}

void CCommandController::Clear()
{
    // running_ shares its pointers with commands_, so it is emptied first and only commands_
    // deletes.
    running_.clear();
    for (ICommand* command : commands_)
        delete command;
    commands_.clear();
    cursor_ = commands_.end();
}

void CCommandController::StartGroup()
{
    while (cursor_ != commands_.end()) {
        ICommand* command = *cursor_++;
        command->Start();
        running_.push_back(command);
        // The blocking command itself still belongs to this group; those after it wait for the
        // next.
        if (command->IsBlocking())
            break;
    }
    state_ = Running;
}

void CCommandController::UpdateRunning(float dt)
{
    // Commands still running are moved down in place, keeping their order: if the second of three
    // is done, kept ends at 2.
    std::size_t kept = 0;
    for (ICommand* command : running_) {
        if (command->Update(dt))
            command->Finish();
        else
            running_[kept++] = command;
    }
    running_.resize(kept);
}

void CCommandController::Update(float dt)
{
    bool groupStartedInThisCall = false;
    switch (state_) {
    case New:
        cursor_ = commands_.begin();
        state_ = Starting;
        break;
    case NextGroup:
        groupStartedInThisCall = true;
        state_ = Starting;
        break;
    case Starting:
    case Running:
        break;
    default:
        return;
    }
    // Five groups that each finish at once take four calls from New: two groups in the first call,
    // then one per call.
    for (;;) {
        if (state_ == Starting)
            StartGroup();
        UpdateRunning(dt);
        if (!running_.empty())
            return;
        if (cursor_ == commands_.end()) {
            state_ = Finished;
            return;
        }
        if (groupStartedInThisCall)
            return;
        // One further group may start in this frame, with the same frame time.
        groupStartedInThisCall = true;
        state_ = Starting;
    }
}
