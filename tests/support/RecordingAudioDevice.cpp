/*
 * Makes audio sources that play nothing and write each request into a SourceLog. The log is held
 * both by the source and by the device's created list, so a test can still read it after the
 * source is deleted. Tests also write to it: a cleared playing flag is what IsPlaying reports
 * next.
 */
#include "support/RecordingAudioDevice.h"

#include "engine/io/IKavraStreamReader.h"

namespace {

class RecordingAudioSource : public Kavra::AudioSystem::IKavraAudioSource {
public:
    explicit RecordingAudioSource(std::shared_ptr<SourceLog> log) : log_(std::move(log)) {}
    // The log outlives this object through the device's shared pointer, so the flag can still be
    // read after the deletion.
    ~RecordingAudioSource() override { log_->destroyed = true; }

    bool IsNull() const override { return false; }
    std::int32_t GetMode() const override { return log_->mode; }
    bool IsPlaying() const override { return log_->playing; }
    bool Play(bool restart) override
    {
        // Counts starts, not calls: Play(false) twice in a row leaves plays at 1, while Play(true)
        // twice gives 2.
        if (restart || !log_->playing) ++log_->plays;
        log_->playing = true;
        return true;
    }
    void Stop() override
    {
        ++log_->stops;
        log_->playing = false;
    }
    bool SetLoopCount(std::int32_t count) override
    {
        log_->loopCount = count;
        return true;
    }
    std::int32_t GetLoopCount() const override { return log_->loopCount; }
    void SetVolume(float volume) override { log_->volume = volume; }
    float GetVolume() const override { return log_->volume; }
    double Tell() override { return 0.0; }
    bool Seek(double) override { return false; }

private:
    std::shared_ptr<SourceLog> log_;
};

} // namespace

Kavra::AudioSystem::IKavraAudioSource* RecordingAudioDevice::CreateSourceFromMemory(const void*, std::uint32_t,
                                                                                    std::int32_t mode,
                                                                                    std::int32_t format)
{
    // With no reader there is nothing to peek at, so the log's head stays -1.
    return CreateSource(nullptr, mode, format);
}

Kavra::AudioSystem::IKavraAudioSource* RecordingAudioDevice::CreateSource(
    Kavra::IO::StreamIO::IKavraStreamReader* reader, std::int32_t mode, std::int32_t format)
{
    auto log = std::make_shared<SourceLog>();
    log->mode = mode;
    log->format = format;
    std::uint32_t position = 0, read = 0;
    std::uint8_t head[2] = {};
    // Peeks at the first two bytes, low byte first: 5 and 1 give 5 + 256 = 261. A failed or short
    // read leaves head at -1.
    if (reader && reader->Tell(&position) && reader->Read(head, 2, &read) && read == 2)
        log->head = head[0] | head[1] << 8;
    // Puts the reader back where it stood, so that the peek takes nothing from the stream.
    if (reader)
        reader->Seek(position);
    created.push_back(log);
    auto* source = new RecordingAudioSource(log);
    // The device owns the bare pointer from here on; DestroySource or the device's destructor
    // deletes it.
    sources_.push_back(source);
    return source;
}
