#pragma once
// A sound manager over the recording audio device and a test sound bank whose entries start
// with their own index, so a test reads back which music, effects and voices were started.

#include "support/RecordingAudioDevice.h"
#include "support/TestDataArchive.h"

#include "app/SoundManager.h"
#include "engine/file_archiver/KaArchiveManager.h"
#include "kfapack/KfaWriter.h"

#include <cstdint>
#include <vector>

class RecordingSound {
public:
    /// Opens the manager over the banks; false (the manager unusable) when that fails.
    bool Open()
    {
        kfapack::PackOptions options;
        options.scrambled = true;
        bytes_ = kfapack::PackArchive({{"bgm.snd", TestDataArchive::SoundBank(SoundManager::kBGMCount)},
                                       {"se.snd", TestDataArchive::SoundBank(SoundManager::kSECount)},
                                       {"voice.snd", TestDataArchive::SoundBank(SoundManager::kVoiceCount)}},
                                      options);
        return archive_.OpenFromMemory(bytes_.data(), static_cast<std::uint32_t>(bytes_.size()),
                                       &Kavra::FileArchiver::kArchiveKeyByte) &&
               archive_.PreloadAll() && manager.Open(&device, &archive_);
    }
    ~RecordingSound() { manager.Close(); }

    /// The bank indices of every sound started so far, in order.
    std::vector<std::int32_t> Started() const
    {
        std::vector<std::int32_t> ids;
        for (const auto& log : device.created)
            ids.push_back(log->head);
        return ids;
    }

    RecordingAudioDevice device;
    SoundManager manager;

private:
    Kavra::FileArchiver::KaArchiveManager archive_;
    std::vector<std::uint8_t> bytes_;
};
