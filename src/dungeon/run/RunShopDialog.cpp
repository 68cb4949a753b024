/*
 * Lets the shop ask questions through the run's menu controller and speak through the sound
 * manager. The shop shows a dialog, polls GetAnswer until it is no longer None, then closes it;
 * nothing here closes it on an answer. The menu controller, sound manager and virtual keys may
 * each be absent, and the calls that need them then do nothing.
 */
#include "dungeon/run/RunShopDialog.h"

#include "app/IGameServices.h"
#include "app/SoundManager.h"
#include "engine/input_system/KaVirtualKey.h"
#include "ui/DungeonMenuController.h"

void RunShopDialog::ShowDialog(Mode mode, const std::string& text)
{
    // Every mode other than YesNo is shown as a notice.
    if (menus_)
        menus_->ShowDialog(mode == YesNo ? DialogWindow::YesNo : DialogWindow::Notice, text.c_str());
}

IShopDialog::Answer RunShopDialog::GetAnswer() const
{
    // The result is read only while a dialog is shown, so a closed one cannot supply an answer.
    if (!menus_ || !menus_->IsDialogShown())
        return None;
    switch (menus_->GetDialogResult()) {
    case DialogWindow::Confirmed: return Yes;
    case DialogWindow::Cancelled: return No;
    default: return None;
    }
}

void RunShopDialog::CloseDialog()
{
    if (menus_)
        menus_->CloseDialog();
}

void RunShopDialog::PlayVoice(std::int32_t voiceId)
{
    if (SoundManager* sound = services_.GetSoundManager()) {
        // The voice category is stopped first so that a new line does not play over the previous
        // one.
        sound->StopSound(-1, SoundCategoryVoice);
        sound->PlayVoice(voiceId);
    }
}

void RunShopDialog::ConsumeKeys()
{
    if (auto* keys = services_.GetVirtualKey())
        keys->Disable();
}
