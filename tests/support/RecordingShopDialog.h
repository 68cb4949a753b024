#pragma once
// A shop dialog that records what it shows and the voices, and answers what the test sets.

#include "app/AdvVoiceNames.h"
#include "game/shop/IShopDialog.h"

#include <string>
#include <utility>
#include <vector>

class RecordingShopDialog final : public IShopDialog {
public:
    void ShowDialog(Mode mode, const std::string& text) override
    {
        shown.emplace_back(mode, text);
        open = true;
    }
    Answer GetAnswer() const override { return open ? answer : None; }
    void CloseDialog() override
    {
        open = false;
        ++closed;
    }
    void PlayVoice(std::int32_t voiceId) override { voices.push_back(voiceId); }
    void ConsumeKeys() override { ++keysConsumed; }
    /// The voices played, by their names in the voice bank.
    std::vector<std::string> VoiceNames() const
    {
        std::vector<std::string> names;
        for (std::int32_t id : voices)
            names.push_back(id >= 0 && id < AdvVoiceNames::kCount ? AdvVoiceNames::All()[std::size_t(id)] : "none");
        return names;
    }

    std::vector<std::pair<Mode, std::string>> shown;
    std::vector<std::int32_t> voices;
    Answer answer = None;
    bool open = false;
    int closed = 0;
    int keysConsumed = 0;
};
