// The per-frame handlers of the story player's states.

#include "adventure/AdvButton.h"
#include "adventure/AdventurePlayer.h"
#include "app/GameSetting.h"
#include "app/IGameServices.h"
#include "engine/input_system/KaVirtualKey.h"
#include "engine/media/PostEffect.h"
#include "app/SoundManager.h"
#include "engine/media/TheoraPlayer.h"

#include <cmath>

// Advances the scene by one frame according to state_, which indexes this table; its order must
// therefore match AdvState, and Closed and Open have no handler. A handler typically updates the
// message window, reads the keys, then resumes the script, opens a panel or keeps waiting.
// Resuming can run script functions that set state_ themselves, so handlers either choose the
// following state before ResumeScript or test state_ again after it. Settings and the skip box
// return through savedState_, while the backlog goes back to Message.
const AdventurePlayer::Handler AdventurePlayer::kHandlers[AdvState::Count] = {
    nullptr,
    nullptr,
    &AdventurePlayer::OnAfterYield,
    &AdventurePlayer::OnMessage,
    &AdventurePlayer::OnChoice,
    &AdventurePlayer::OnBacklog,
    &AdventurePlayer::OnAutoMessage,
    &AdventurePlayer::OnWaitAnim,
    &AdventurePlayer::OnWait,
    &AdventurePlayer::OnMovie,
    &AdventurePlayer::OnSkipConfirm,
    &AdventurePlayer::OnSettings,
    &AdventurePlayer::OnEnd,
};

void AdventurePlayer::Reopen()
{
    if (!(flags_ & WindowClosedByScript))
        window_.Open();
}

void AdventurePlayer::BackToMessage()
{
    state_ = (window_.flags & MessageWindow::ForceAutoscroll) ? AdvState::AutoMessage : AdvState::Message;
}

bool AdventurePlayer::WindowHiddenByPlayer() const
{
    // A window still sliding open or shut counts as hidden, so message keys wait until it is fully
    // open. One closed by the script does not count, so the scene can go on without it.
    return (window_.IsClosed() || window_.IsAnimating()) && !(flags_ & WindowClosedByScript);
}

bool AdventurePlayer::SettingsAndSkip(bool closeWindow)
{
    // Settings is tested first and wins when both keys come in one frame. The current state is
    // saved for the way back; the skip box leaves the window open, since its handler closes it
    // only on confirmation.
    if (Pressed(AdvButtonSettings)) {
        if (closeWindow)
            window_.Close(false);
        PlaySE(kSEOpen);
        savedState_ = std::int16_t(state_);
        state_ = AdvState::Settings;
        overlay_.OpenOverlay(Setting().HelpShowing);
        return true;
    }
    if (Pressed(AdvButtonSkip)) {
        PlaySE(kSEOpen);
        savedState_ = std::int16_t(state_);
        state_ = AdvState::SkipConfirm;
        skipBox_.shown = 1;
        return true;
    }
    return false;
}

void AdventurePlayer::OpenBacklog(std::int32_t offset)
{
    window_.Close(false);
    state_ = AdvState::Backlog;
    backlog_.OpenAt(offset);
}

void AdventurePlayer::OnAfterYield(float)
{
    // Decide or fast-forward cuts the animations short. The script is not resumed here: the player
    // first gets the message, and OnMessage resumes.
    if (IsAnimating() && !Pressed(AdvButtonDecide) && !Held(AdvButtonFastForward))
        return;
    Reopen();
    CompleteAnimations();
    BackToMessage();
}

void AdventurePlayer::OnMessage(float dt)
{
    window_.Update(dt, Keys());
    // While the window is hidden, Cancel brings it back and text does not advance; the backlog,
    // settings and skip keys still work.
    if (WindowHiddenByPlayer()) {
        if (Pressed(AdvButtonCancel))
            Reopen();
        else
            BacklogSettingsAndSkip();
        return;
    }
    if (window_.IsRevealing()) {
        // The first press completes the page being revealed; the script moves on only with a
        // further press.
        if (Pressed(AdvButtonDecide))
            window_.RevealAll();
    } else if (choices_.count > 0 && pagesLeft <= 1) {
        // Answers wait until the last page of the message has been revealed.
        state_ = AdvState::Choice;
        return;
    } else if (flags_ & AutoMode) {
        // With VoiceWait set, the delay starts counting only once no voice is queued or playing.
        if (!((flags_ & VoiceWait) && IsVoicePending())) {
            autoTimer_ += dt;
            // The timer keeps running during an animation, so when the delay has already passed
            // the script resumes in the frame the animation ends.
            if (autoTimer_ >= autoDelay_ && !IsAnimating()) {
                StopVoices();
                ResumeScript();
                autoTimer_ = 0;
            }
        }
    } else if (Pressed(AdvButtonDecide)) {
        StopVoices();
        ResumeScript();
    }
    // The resumed script may have started a wait, a movie or the end; handling the keys below
    // would then disturb that new state.
    if (state_ != AdvState::Message)
        return;

    if (Held(AdvButtonFastForward)) {
        flags_ = std::uint16_t((flags_ & ~AutoMode) | FastForward);
        window_.flags &= ~MessageWindow::AutoIndicator;
        // Starting from 0, the first frame with the key held acts at once, and later steps follow
        // about every 0.1 seconds. Adding the step instead of setting it carries the overshoot
        // over, so the pace does not drift with the frame rate.
        fastForwardTimer_ -= dt;
        if (fastForwardTimer_ < 0) {
            fastForwardTimer_ += kFastForwardStep;
            if (choices_.count > 0 && pagesLeft <= 1) {
                window_.RevealAll();
                // Fast-forward stops at a choice, so that the player picks the answer.
                flags_ &= ~FastForward;
                state_ = AdvState::Choice;
                fastForwardTimer_ = 0;
            } else if (window_.IsRevealing()) {
                window_.RevealAll();
            } else {
                StopVoices();
                ResumeScript();
            }
        }
    } else {
        flags_ &= ~FastForward;
        fastForwardTimer_ = 0;
        if (flags_ & AutoMode) {
            // Auto mode was tested before Decide above, so this press ends auto mode without also
            // resuming the script.
            if (Pressed(AdvButtonDecide) || Pressed(AdvButtonAuto)) {
                flags_ &= ~AutoMode;
                window_.flags &= ~MessageWindow::AutoIndicator;
                autoTimer_ = 0;
            }
        } else if (Pressed(AdvButtonAuto)) {
            flags_ = std::uint16_t((flags_ | AutoMode) & ~FastForward);
            window_.flags |= MessageWindow::AutoIndicator;
        }
    }
    // Fast-forward may have resumed the script or moved to the choice, so the state is tested once
    // more.
    if (state_ != AdvState::Message)
        return;
    if (Pressed(AdvButtonCancel))
        window_.Close(true);
    else
        BacklogSettingsAndSkip();
}

void AdventurePlayer::BacklogSettingsAndSkip()
{
    if (!Pressed(AdvButtonBacklog)) {
        SettingsAndSkip(true);
        return;
    }
    flags_ &= ~FastForward;
    PlaySE(kSEOpen);
    // With three pages left the backlog opens at offset 2, with one or none at offset 0.
    OpenBacklog(pagesLeft > 0 ? pagesLeft - 1 : 0);
}

void AdventurePlayer::AdvanceChoiceTimer(float dt)
{
    choices_.Update(dt);
}

void AdventurePlayer::OnChoice(float dt)
{
    window_.Update(dt, Keys());
    AdvanceChoiceTimer(dt);
    if (WindowHiddenByPlayer()) {
        if (Pressed(AdvButtonCancel)) {
            Reopen();
            choices_.flags &= ~ChoiceBox::Hidden;
        }
        SettingsAndSkip(true);
        return;
    }
    if (!(choices_.flags & ChoiceBox::Decided)) {
        if (Repeat(AdvButtonUp)) {
            // The cursor is unsigned, so 0 is tested before subtracting: with three answers, up
            // from 0 goes to 2 and down from 2 goes to 0.
            choices_.cursor = std::uint8_t(choices_.cursor == 0 ? choices_.count - 1 : choices_.cursor - 1);
            PlaySE(kSECursor);
            choices_.timer = 0;
        } else if (Repeat(AdvButtonDown)) {
            choices_.cursor = std::uint8_t(choices_.cursor + 1 >= choices_.count ? 0 : choices_.cursor + 1);
            PlaySE(kSECursor);
            choices_.timer = 0;
        }
        if (Pressed(AdvButtonDecide)) {
            PlaySE(kSEDecided);
            // This only starts the decision. Moving and deciding are then locked by the Decided
            // flag, and the answer is taken in a later frame, once IsDecided() holds.
            choices_.Decide();
        } else if (Pressed(AdvButtonAuto)) {
            if (flags_ & AutoMode) {
                flags_ &= ~AutoMode;
                window_.flags &= ~MessageWindow::AutoIndicator;
                autoTimer_ = 0;
            } else {
                flags_ |= AutoMode;
                window_.flags |= MessageWindow::AutoIndicator;
            }
        } else if (Pressed(AdvButtonCancel)) {
            window_.Close(true);
            choices_.flags |= ChoiceBox::Hidden;
        } else if (Pressed(AdvButtonBacklog)) {
            OpenBacklog(0);
            return;
        }
    } else if (choices_.IsDecided()) {
        // The answer is logged without brackets, so the log's flags are put back afterwards for
        // the messages that follow. It carries voice -1, which the backlog does not play, and is
        // logged before Clear.
        const std::uint16_t layout = log_.GetFlags();
        log_.SetBracketStyle(RichTextBuffer::kNoBrackets);
        log_.AddSpeakerMessage(choices_.answers[choices_.cursor].c_str(), nullptr, -1);
        log_.SetFlags(layout);
        choices_.Clear();
        flags_ &= ~FastForward;
        StopVoices();
        ResumeScript();
        // Only when the script chose no state of its own does the scene go back to its message;
        // otherwise a wait it just set up would be lost.
        if (state_ == AdvState::Choice)
            BackToMessage();
        return;
    }
    SettingsAndSkip(true);
}

void AdventurePlayer::OnBacklog(float dt)
{
    if (backlog_.flags & BacklogWindow::SlidingIn) {
        backlog_.slideTimer += dt;
        if (backlog_.slideTimer >= BacklogWindow::kSlideSeconds) {
            backlog_.flags &= ~BacklogWindow::SlidingIn;
            backlog_.slideTimer = 0;
        }
    }
    const std::int32_t newest = backlog_.topOffset;
    // Offsets grow towards older lines, which is why up adds 1. The maximum keeps the range valid
    // for clamp: an empty log gives -1, raised to the newest offset.
    const std::int32_t oldest = std::max(log_.GetCount() - 1, newest);
    std::int32_t move = 0;
    if (Repeat(AdvButtonUp))
        move = 1;
    else if (Repeat(AdvButtonDown))
        move = -1;
    else if (Repeat(AdvButtonLeft))
        move = 3;
    else if (Repeat(AdvButtonRight))
        move = -3;
    if (move != 0) {
        backlog_.cursor = std::clamp(backlog_.cursor + move, newest, oldest);
        // Scrolls just enough to show the cursor: moving to a newer line puts it at the edge,
        // while moving past the older end leaves two newer lines in view, so a cursor at 7 gives a
        // first line of 5.
        if (backlog_.firstVisible > backlog_.cursor)
            backlog_.firstVisible = backlog_.cursor;
        else if (backlog_.cursor - backlog_.firstVisible >= BacklogWindow::kVisibleLines)
            backlog_.firstVisible = backlog_.cursor - 2;
    }
    if (Pressed(AdvButtonDecide)) {
        const RichTextLine* line = log_.GetLine(backlog_.cursor);
        // Lines without a voice, such as logged answers, leave the current voice playing.
        if (line && line->voice >= 0) {
            StopVoices();
            if (SoundManager* sound = Sound())
                sound->PlayVoice(line->voice);
        }
    }
    if (Pressed(AdvButtonCancel) || Pressed(AdvButtonBacklog) || Pressed(AdvButtonSettings)) {
        Reopen();
        StopVoices();
        PlaySE(kSEClose);
        // This also holds when the backlog was opened from a choice: the answers are still
        // pending, so OnMessage returns to Choice by itself.
        state_ = AdvState::Message;
    }
}

void AdventurePlayer::OnAutoMessage(float dt)
{
    window_.Update(dt, Keys());
    if (!WindowHiddenByPlayer()) {
        if (!window_.IsRevealing() && !((flags_ & VoiceWait) && IsVoicePending())) {
            autoTimer_ += dt;
            if (autoTimer_ >= autoDelay_ && !IsAnimating()) {
                StopVoices();
                ResumeScript();
                autoTimer_ = 0;
            }
        }
        // The state is tested again because the script may just have moved on; Decide is not read
        // here, so the text advances by time alone.
        if (state_ == AdvState::AutoMessage && Pressed(AdvButtonCancel))
            window_.Close(true);
    } else if (Pressed(AdvButtonCancel)) {
        Reopen();
    }
    if (state_ == AdvState::AutoMessage)
        SettingsAndSkip(false);
}

void AdventurePlayer::FastForwardWaits()
{
    if (window_.flags & MessageWindow::ForceAutoscroll)
        return;
    if (Held(AdvButtonFastForward)) {
        flags_ = std::uint16_t((flags_ | FastForward) & ~AutoMode);
        // A full step is loaded, so when the key is still held as the message returns, its text
        // stays about 0.1 seconds before OnMessage acts on it.
        fastForwardTimer_ = kFastForwardStep;
    } else {
        flags_ &= ~FastForward;
        fastForwardTimer_ = 0;
    }
}

void AdventurePlayer::OnWaitAnim(float dt)
{
    FastForwardWaits();
    window_.Update(dt, Keys());
    const bool hurry = Pressed(AdvButtonDecide) || (flags_ & FastForward);
    if (waitedPortrait_) {
        if (HasUnfinishedFiniteTrack(waitedPortrait_->tracks) && !hurry)
            return;
        Reopen();
        // The state is set and the waited pointer cleared before ResumeScript, because the script
        // may prepare another wait at once and these lines would overwrite it.
        BackToMessage();
        waitedPortrait_->Commit(true);
        waitedPortrait_ = nullptr;
    } else if (waitedImage_) {
        // Only finite animations are waited for; an endless one would hold the scene until a key
        // came.
        if (waitedImage_->IsAnimatingFinite() && !hurry)
            return;
        Reopen();
        BackToMessage();
        waitedImage_->Finish();
        // The background's tweens are dropped once done, but kept when one of them runs endlessly,
        // since clearing would stop it.
        if (waitedImage_ == &background_ && !background_.HasEndlessAnimation())
            background_.ClearTweens();
        waitedImage_ = nullptr;
    } else {
        if (IsAnimating() && !hurry)
            return;
        Reopen();
        BackToMessage();
        CompleteAnimations();
    }
    ResumeScript();
}

void AdventurePlayer::OnWait(float dt)
{
    FastForwardWaits();
    window_.Update(dt, Keys());
    waitTimer_ += dt;
    // An unskippable wait ignores both keys, so only its timer ends it; a wait of 0 seconds ends
    // on the first frame here.
    const bool skipped = !(flags_ & WaitUnskippable) && (Pressed(AdvButtonDecide) || (flags_ & FastForward));
    if (waitTimer_ < waitDuration_ && !skipped)
        return;
    Reopen();
    BackToMessage();
    ResumeScript();
}

void AdventurePlayer::OnMovie(float dt)
{
    window_.Update(dt, Keys());
    // A missing movie counts as ended, so the scene cannot hang on it. A running one yields to the
    // skip key, not to Decide, and only if skippable.
    const bool ended = !movie_ || !movie_->IsPlaying();
    if (ended || (!(flags_ & WaitUnskippable) && Pressed(AdvButtonSkip))) {
        StopMovie();
        if (auto* keys = services_.GetVirtualKey())
            keys->Disable();
    }
}

void AdventurePlayer::OnSkipConfirm(float dt)
{
    window_.Update(dt, Keys());
    // The choice's timer goes on running behind the box.
    AdvanceChoiceTimer(dt);
    if (Pressed(AdvButtonDecide)) {
        skipBox_.shown = 0;
        PlaySE(kSEOpen);
        StopVoices();
        window_.Close(true);
        choices_.flags |= ChoiceBox::Hidden;
        Kavra::ScreenFade& game = GameFade();
        // The skip fades the game's screen to black in 0.3 seconds; OnEnd finishes the scene when
        // that is done.
        game.FadeOut(kSkipFadeSeconds, 0, 0, 0);
        finishFadeTime = kSkipFadeSeconds;
        state_ = AdvState::End;
    } else if (Pressed(AdvButtonCancel)) {
        skipBox_.shown = 0;
        // A saved 0 means nothing was saved, as no panel opens from Closed, and then the message
        // state is used.
        state_ = savedState_ ? std::int32_t(savedState_) : std::int32_t(AdvState::Message);
        savedState_ = 0;
        PlaySE(kSEClose);
    }
}

void AdventurePlayer::OnSettings(float dt)
{
    overlay_.Update(dt, Keys());
    if (!Pressed(AdvButtonCancel))
        return;
    overlay_.flags &= ~AdvSettingsOverlay::Open;
    Setting().Save();
    state_ = savedState_ ? std::int32_t(savedState_) : std::int32_t(AdvState::Message);
    // Brings back the window that opening the settings may have closed, unless the script had
    // closed it itself.
    Reopen();
    savedState_ = 0;
    PlaySE(kSEClose);
}

void AdventurePlayer::OnEnd(float dt)
{
    window_.Update(dt, Keys());
    const Kavra::ScreenFade& game = GameFade();
    // Covered means the fade-out has completed, so it counts as done just like Idle. Decide or
    // fast-forward ends the scene without waiting for the fade.
    const bool fading = (game.state != Kavra::ScreenFade::Idle && game.state != Kavra::ScreenFade::Covered) ||
                        postEffect_->IsBusy();
    if (fading && !Pressed(AdvButtonDecide) && !(flags_ & FastForward))
        return;
    Finish();
}
