/*
 * Plays music, sound effects and voices from three archive banks on one audio device. A sound
 * begins as a bank entry opened as a stream, gets a device source reading that stream, and is kept
 * in a record until Destroy releases both. Music lives in two slots, current and fading out;
 * effects and voices live in lists that Update sweeps for ended sounds. Update must be called
 * regularly, since it also moves the fades and lifts the ducking after a jingle. Open comes first,
 * and Close releases everything while the device still exists.
 */
#include "app/SoundManager.h"

#include "engine/audio_system/IKavraAudioDevice.h"
#include "engine/audio_system/KaAudioSystem.h"
#include "engine/file_archiver/KaArchiveManager.h"

using Kavra::AudioSystem::IKavraAudioDevice;
using Kavra::FileArchiver::KaArchiveManager;

namespace {

constexpr std::int32_t kModeStreamed = Kavra::AudioSystem::kSourceModeStreamed;
constexpr std::int32_t kFormatWave = 1;
constexpr std::int32_t kFormatVorbis = 2;
constexpr std::int32_t kFormatSpeex = 3;
constexpr float kTrackChangeFade = 0.2f; // a stop without its own fade-out
constexpr float kDuckFade = 0.2f;
constexpr float kUnduckFade = 0.5f;
constexpr std::int32_t kLoopForever = -1;

// Indexed by eSoundCategory, so the order must follow the enum.
const char* const kBankNames[] = {"bgm.snd", "se.snd", "voice.snd"};

bool IsInRange(std::int32_t id, std::int32_t count)
{
    // One comparison covers both ends: -1 becomes 4294967295 as unsigned and fails against any
    // count.
    return static_cast<std::uint32_t>(id) < static_cast<std::uint32_t>(count);
}

} // namespace

SoundManager::SoundManager() = default;

SoundManager::~SoundManager()
{
    Close();
}

bool SoundManager::Open()
{
    auto device = Kavra::AudioSystem::KaAudioSystem::GetInstance()->GetDevice();
    return Open(device.get(), &Kavra::FileArchiver::GetDataArchive());
}

bool SoundManager::Open(IKavraAudioDevice* device, KaArchiveManager* dataArchive)
{
    if (!device) return false; // the game installs at least the null device first
    device_ = device;
    for (int category = 0; category < 3; ++category) {
        auto* bank = new KaArchiveManager();
        if (!bank->OpenFromArchive(dataArchive, kBankNames[category], &Kavra::FileArchiver::kArchiveKeyByte)) {
            delete bank;
            return false;
        }
        categories_[category].bank = bank;
    }
    return true;
}

void SoundManager::Close()
{
    // Sounds go before the banks their streams were opened from, and device_ is cleared last
    // because Destroy needs it.
    for (SoundRecord& slot : music_) Destroy(slot);
    music_[0].id = music_[1].id = -1;
    currentBGM_ = -1;
    StopSound(-1, SoundCategoryVoice);
    StopSound(-1, SoundCategorySE);
    jingleHandle_ = -1;
    for (Category& category : categories_) {
        Kavra::FileArchiver::ReleaseArchive(category.bank);
        category.bank = nullptr;
    }
    device_ = nullptr;
}

// Releases the source before the stream it was created on. A record without a source leaves
// device_ alone, so empty slots may be passed even when nothing is open. The id stays, so callers
// that keep the slot reset it themselves.
void SoundManager::Destroy(SoundRecord& record)
{
    if (record.source) {
        record.source->Stop();
        device_->DestroySource(record.source);
        record.source = nullptr;
    }
    record.handle = -1;
    record.stream.reset();
    record.fader = {};
}

void SoundManager::Update(float dt)
{
    for (SoundList* list : {&voices_, &soundEffects_}) {
        for (auto it = list->begin(); it != list->end();) {
            it->fader.Update(dt);
            if (it->source->IsPlaying()) {
                ++it;
                continue;
            }
            Destroy(*it);
            it = list->erase(it);
        }
    }

    for (int slot = 0; slot < 2; ++slot) {
        SoundRecord& music = music_[slot];
        if (!music.source || !music.fader.active) continue;
        music.fader.Update(dt);
        // Only the outgoing slot ends with its fade; the current track keeps playing even at
        // volume 0, as it must while ducked.
        if (slot == 1 && !music.fader.active) {
            Destroy(music);
            music.id = -1;
        }
    }

    // Runs after the sweep above, so the music starts to rise in the same update that drops the
    // ended jingle. The test for >= 0 matters: IsListed takes a negative handle as asking for any
    // sound.
    if (jingleHandle_ >= 0 && !IsListed(soundEffects_, jingleHandle_)) {
        jingleHandle_ = -1;
        if (music_[0].source) StartFade(music_[0], kUnduckFade, savedBGMVolume_);
    }
}

void SoundManager::PlayBGM(std::int32_t id, float fadeIn)
{
    if (!IsInRange(id, kBGMCount)) {
        StopBGM(0.0f);
        return;
    }
    if (id == currentBGM_) return;
    // With track 3 playing, PlayBGM(7, 1.0f) moves 3 to slot 1 to fade out over 0.2 s while 7
    // rises in slot 0 over 1 s.
    if (music_[0].source) StopBGM(0.0f);

    SoundRecord& slot = music_[0];
    KaArchiveManager* bank = categories_[SoundCategoryBGM].bank;
    // A track whose entry is missing does not take the slot: the game goes on in silence.
    slot.stream = bank ? bank->OpenEntry(static_cast<std::uint32_t>(id)) : nullptr;
    if (!slot.stream) return;
    slot.handle = -1;
    slot.id = id;
    slot.source = device_->CreateSource(slot.stream.get(), kModeStreamed, kFormatVorbis);
    slot.source->SetLoopCount(kLoopForever);
    const float volume = categories_[SoundCategoryBGM].volume;
    if (fadeIn > 0.0f) {
        // Silence first, because StartFade takes the source's present volume as its starting
        // point.
        slot.source->SetVolume(0.0f);
        StartFade(slot, fadeIn, volume);
    } else {
        slot.source->SetVolume(volume);
    }
    slot.source->Play(true);
    currentBGM_ = id;
}

void SoundManager::StopBGM(float fadeOut)
{
    if (!music_[0].source) return;
    // Only one track can fade out at a time, so an older one still fading is cut off here.
    if (music_[1].source) Destroy(music_[1]);
    music_[1] = std::move(music_[0]);
    // Moving copies the raw source pointer, so slot 0 must be replaced by a fresh record;
    // otherwise both slots would destroy the same source.
    music_[0] = SoundRecord{};
    currentBGM_ = -1;
    StartFade(music_[1], fadeOut > 0.0f ? fadeOut : kTrackChangeFade, 0.0f);
}

void SoundManager::SetBGMFade(float duration, float target)
{
    if (music_[0].source) StartFade(music_[0], duration, target);
}

// Starts from the volume the source has now, so a fade that replaces another carries on without a
// jump. The slot must hold a source.
void SoundManager::StartFade(SoundRecord& slot, float duration, float target)
{
    slot.fader.source = slot.source;
    slot.fader.active = true;
    slot.fader.startVolume = slot.source->GetVolume();
    slot.fader.targetVolume = target;
    slot.fader.duration = duration;
    slot.fader.elapsed = 0.0f;
}

std::int32_t SoundManager::PlayVoice(std::int32_t id)
{
    if (!IsInRange(id, kVoiceCount) || voices_.size() >= kMaxVoices) return -1;
    return Start(voices_, SoundCategoryVoice, id, kFormatSpeex);
}

std::int32_t SoundManager::PlaySE(std::int32_t id)
{
    if (!IsInRange(id, kSECount) || soundEffects_.size() >= kMaxSoundEffects) return -1;
    for (SoundRecord& record : soundEffects_) {
        if (record.id == id) {
            record.source->Play(true);
            if (playListener_)
                playListener_(SoundCategorySE, id);
            return record.handle;
        }
    }
    const std::int32_t handle = Start(soundEffects_, SoundCategorySE, id, kFormatWave);
    if (handle < 0 || id < kFirstJingle) return handle;

    if (jingleHandle_ >= 0) {
        StopSound(jingleHandle_, SoundCategorySE); // the music stays ducked
    } else {
        savedBGMVolume_ = categories_[SoundCategoryBGM].volume;
        SetBGMFade(kDuckFade, 0.0f);
    }
    // Taking over the handle before the next Update keeps it from seeing the stopped jingle as
    // ended and raising the music.
    jingleHandle_ = handle;
    return handle;
}

std::int32_t SoundManager::Start(SoundList& list, eSoundCategory category, std::int32_t id, std::int32_t format)
{
    KaArchiveManager* bank = categories_[category].bank;
    if (!bank) return -1;
    auto stream = bank->OpenEntry(static_cast<std::uint32_t>(id));
    if (!stream) return -1;
    auto* source = device_->CreateSource(stream.get(), kModeStreamed, format);
    if (!source) return -1;

    // Listed only once stream and source both exist; Update and ApplyVolume use the source
    // unchecked.
    SoundRecord& record = list.emplace_back();
    // The mask keeps handles at 0 or above, as -1 means failure: after 0x7FFFFFFF comes 0. Voices
    // and effects share the counter.
    record.handle = static_cast<std::int32_t>(handleCounter_++ & 0x7FFFFFFFu);
    record.id = id;
    record.stream = std::move(stream);
    record.source = source;
    source->SetLoopCount(0);
    source->SetVolume(categories_[category].volume);
    source->Play(true);
    if (playListener_)
        playListener_(category, id);
    return record.handle;
}

void SoundManager::StopSound(std::int32_t handle, eSoundCategory list)
{
    SoundList& sounds = ListOf(list);
    for (auto it = sounds.begin(); it != sounds.end();) {
        if (handle >= 0 && it->handle != handle) {
            ++it;
            continue;
        }
        Destroy(*it);
        it = sounds.erase(it);
        // One match ends the search; a negative handle runs on and empties the list.
        if (handle >= 0) return;
    }
}

bool SoundManager::IsListed(const SoundList& list, std::int32_t handle)
{
    if (handle < 0) return !list.empty();
    for (const SoundRecord& record : list)
        if (record.handle == handle) return true;
    return false;
}

bool SoundManager::IsVoicePlaying(std::int32_t handle) const
{
    return IsListed(voices_, handle);
}

bool SoundManager::IsSEPlaying(std::int32_t handle) const
{
    return IsListed(soundEffects_, handle);
}

bool SoundManager::IsBGMPlaying() const
{
    return music_[0].source != nullptr;
}

void SoundManager::SetBGMVolume(float volume)
{
    categories_[SoundCategoryBGM].volume = volume;
    for (SoundRecord& slot : music_)
        if (slot.source) slot.source->SetVolume(volume);
}

void SoundManager::SetSEVolume(float volume)
{
    categories_[SoundCategorySE].volume = volume;
    ApplyVolume(soundEffects_, volume);
}

void SoundManager::SetVoiceVolume(float volume)
{
    categories_[SoundCategoryVoice].volume = volume;
    ApplyVolume(voices_, volume);
}

void SoundManager::ApplyVolume(SoundList& list, float volume)
{
    for (SoundRecord& record : list) record.source->SetVolume(volume);
}

SoundManager::SoundList& SoundManager::ListOf(eSoundCategory category)
{
    return category == SoundCategoryVoice ? voices_ : soundEffects_;
}
