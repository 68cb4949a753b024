#pragma once
// An audio device that plays nothing and records what is asked of each source; a test
// ends a sound by clearing its playing flag.

#include "engine/audio_system/IKavraAudioDevice.h"

#include <cstdint>
#include <memory>
#include <vector>

/// What happened to one source; it outlives the source.
struct SourceLog {
    std::int32_t mode = 0;
    std::int32_t format = 0;
    std::int32_t loopCount = 0;
    float volume = 1.0f;
    std::int32_t plays = 0;
    std::int32_t stops = 0;
    bool playing = false;
    bool destroyed = false;
    /// The first two bytes of a streamed source's data, little-endian (-1 for a source made
    /// from memory): the test sound banks' entries start with their own index.
    std::int32_t head = -1;
};

class RecordingAudioDevice : public Kavra::AudioSystem::IKavraAudioDevice {
public:
    ~RecordingAudioDevice() override { DeleteAllSources(); }

    void Update(float) override {}
    Kavra::AudioSystem::IKavraAudioSource* CreateSourceFromMemory(const void*, std::uint32_t, std::int32_t mode,
                                                                  std::int32_t format) override;
    Kavra::AudioSystem::IKavraAudioSource* CreateSource(Kavra::IO::StreamIO::IKavraStreamReader* reader,
                                                        std::int32_t mode, std::int32_t format) override;
    bool DestroySource(Kavra::AudioSystem::IKavraAudioSource* source) override { return RemoveAndDelete(source); }
    void StopAll() override {}
    void SetMasterVolume(float) override {}
    float GetMasterVolume() const override { return 1.0f; }

    /// Every source made, in order.
    std::vector<std::shared_ptr<SourceLog>> created;
};
