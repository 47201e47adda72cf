/*
 * Plays bank sounds through OpenAL: a sound's name leads to a buffer of 16-bit samples, and a
 * voice from a pool plays that buffer. The samples come from a worker thread that renders the bank
 * ahead, or are rendered on the spot in a web build. A buffer is made at a sound's first start and
 * kept until teardown. Callers hold only voice ids, which stop and update look up. The factory
 * opens the device and makes a context current before it builds the backend, whose calls need one.
 */
#include "platform/audio/openal_backend.hpp"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <future>
#include <map>
#include <set>
#include <string>
#include <string_view>
#ifndef __EMSCRIPTEN__
#include <stop_token>
#include <thread>
#endif
#include <utility>
#include <vector>

#include "platform/audio/sound_bank.hpp"
#include "platform/audio/sound_synth.hpp"
#include "platform/base/log.hpp"

namespace engine {

namespace {

// Full scale is 32767 both ways, so -1 gives -32767 and 0.5 gives 16384; clamping first keeps a
// louder sample from overflowing 16 bits.
std::vector<std::int16_t> pcm16(const std::vector<float>& samples) {
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    return pcm;
}

// OpenAL Soft's null driver opens as a device but plays nowhere.
constexpr std::string_view null_device_name = "No Output";
constexpr std::size_t max_voices = 32;
constexpr int max_logged_errors = 10;

class OpenAlBackend final : public AudioBackend {
public:
    struct CloseDevice {
        void operator()(ALCdevice* device) const { alcCloseDevice(device); }
    };
    struct DestroyContext {
        void operator()(ALCcontext* context) const {
            // A context cannot be destroyed while it is current, so it is let go first.
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
    };
    using DevicePtr = std::unique_ptr<ALCdevice, CloseDevice>;
    using ContextPtr = std::unique_ptr<ALCcontext, DestroyContext>;

    OpenAlBackend(Log& log, DevicePtr device, ContextPtr context);

    int start(const AudioClip& clip, float volume, float pitch, bool loop) override;
    void stop(int voice) override;
    void update(int voice, float volume, float pitch) override;
    void set_master_volume(float volume) override;

private:
    // Owns one OpenAL buffer name. A moved-from object holds 0 and deletes nothing, so the name is
    // freed once.
    class Buffer {
    public:
        Buffer() { alGenBuffers(1, &id_); }
        ~Buffer() {
            if (id_ != 0) alDeleteBuffers(1, &id_);
        }
        Buffer(Buffer&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
        Buffer& operator=(Buffer&&) = delete;
        ALuint id() const { return id_; }

    private:
        ALuint id_ = 0;
    };

    // Owns one OpenAL source. Destroying it also detaches its buffer, which OpenAL would refuse to
    // delete while attached.
    class Source {
    public:
        Source() { alGenSources(1, &id_); }
        ~Source() {
            if (id_ == 0) return;
            alSourceStop(id_);
            alSourcei(id_, AL_BUFFER, 0);
            alDeleteSources(1, &id_);
        }
        Source(Source&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
        Source& operator=(Source&&) = delete;
        ALuint id() const { return id_; }

    private:
        ALuint id_ = 0;
    };

    struct Voice {
        Source source;
        int id = 0;  // 0: free
        bool loop = false;
    };

    ALuint buffer_for(const std::string& name);
    Voice* find(int id);
    Voice* free_voice();
    bool ok(const char* what);

    Log* log_;
    int logged_errors_ = 0;
    // Teardown runs bottom-up: sources, then the buffers they used, then context, device.
    DevicePtr device_;
    ContextPtr context_;
    std::map<std::string, Buffer, std::less<>> buffers_;
    std::vector<Voice> voices_;
    std::set<std::string, std::less<>> unknown_;
    int next_id_ = 1;
#ifndef __EMSCRIPTEN__
    // Every bank sound is synthesised on a worker from the start, the menu's first, so
    // that starting a sound seldom waits. Each sound's samples are handed over once, to
    // its first play, and freed once OpenAL has its copy. The worker stops (and is joined)
    // first. A page has no threads: there each sound is synthesised when it is first played.
    std::vector<std::promise<std::vector<std::int16_t>>> rendering_;
    std::vector<std::future<std::vector<std::int16_t>>> rendered_;
    std::jthread worker_;
#endif
};

OpenAlBackend::OpenAlBackend(Log& log, DevicePtr device, ContextPtr context)
    : log_(&log), device_(std::move(device)), context_(std::move(context)) {
#ifndef __EMSCRIPTEN__
    const auto bank = SoundBank::entries();
    rendering_.resize(bank.size());
    // Each future shares its index with the sound's bank entry, which is how buffer_for finds it.
    // All are made before the worker starts, so neither vector changes size while it runs.
    for (auto& p : rendering_) rendered_.push_back(p.get_future());
    std::vector<std::size_t> order(bank.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Bank order is kept within both groups: the indices run 4, 10, 0, 1, 2, 3, 5 and so on.
    std::stable_partition(order.begin(), order.end(), [bank](std::size_t i) {
        return bank[i].name == "menu_music" || bank[i].name == "button_click";
    });
    worker_ = std::jthread([this, order](std::stop_token stop) {
        for (std::size_t i : order) {
            // Checked between sounds, so teardown waits for at most the one being rendered.
            if (stop.stop_requested()) return;
            rendering_[i].set_value(pcm16(SoundSynth::render(SoundBank::entries()[i].name)));
        }
    });
#endif
}

// alGetError hands back a recorded error and clears it, so one check covers the calls made since
// the last one, and the logged name is that of the step, not of the exact call.
bool OpenAlBackend::ok(const char* what) {
    const ALenum error = alGetError();
    if (error == AL_NO_ERROR) return true;
    if (logged_errors_ < max_logged_errors) {
        const char* text = alGetString(error);
        log_->error(std::string("audio: OpenAL ") + what + " failed: " + (text ? text : "?"));
        if (++logged_errors_ == max_logged_errors) {
            log_->error("audio: further OpenAL errors are not logged");
        }
    }
    return false;
}

// Returns the OpenAL buffer for a bank sound, making it on first use, or 0 if the name is unknown
// or OpenAL refuses. A refusal is not remembered, so the next start tries again.
ALuint OpenAlBackend::buffer_for(const std::string& name) {
    if (const auto it = buffers_.find(name); it != buffers_.end()) return it->second.id();
    const auto bank = SoundBank::entries();
    const auto entry =
        std::find_if(bank.begin(), bank.end(), [&name](const auto& e) { return e.name == name; });
    if (entry == bank.end()) {
        if (unknown_.insert(name).second) {
            log_->info("audio: no sound named \"" + name + "\"; it stays silent");
        }
        return 0;
    }
#ifdef __EMSCRIPTEN__
    const std::vector<std::int16_t> pcm = pcm16(SoundSynth::render(entry->name));
#else
    // Taken once: a sound whose first upload failed is synthesised again here.
    auto& rendered = rendered_[static_cast<std::size_t>(entry - bank.begin())];
    // get() waits if the worker has not finished this sound yet, and leaves the future invalid.
    const std::vector<std::int16_t> pcm =
        rendered.valid() ? rendered.get() : pcm16(SoundSynth::render(entry->name));
#endif
    Buffer buffer;
    if (!ok("buffer creation")) return 0;
    // The size is in bytes: button_click, 0.06 s at 22050 Hz, is 1323 samples or 2646 bytes.
    alBufferData(buffer.id(), AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), SoundSynth::default_rate);
    if (!ok("buffer upload")) return 0;
    return buffers_.emplace(name, std::move(buffer)).first->second.id();
}

OpenAlBackend::Voice* OpenAlBackend::find(int id) {
    // Free voices carry id 0, so a search for 0 would find one of them.
    if (id == 0) return nullptr;
    for (Voice& v : voices_) {
        if (v.id == id) return &v;
    }
    return nullptr;
}

// Tries in turn a released voice, a new one while there are fewer than 32, and a finished
// one-shot. Null when none can be had, and the new sound is then dropped. The pointer holds until
// the pool next grows, as that can move the voices.
OpenAlBackend::Voice* OpenAlBackend::free_voice() {
    for (Voice& v : voices_) {
        if (v.id == 0) return &v;
    }
    if (voices_.size() < max_voices) {
        Voice v;
        if (!ok("source creation")) return nullptr;
        voices_.push_back(std::move(v));
        return &voices_.back();
    }
    // All taken: take back a one-shot that has already played out.
    for (Voice& v : voices_) {
        ALint state = AL_PLAYING;
        alGetSourcei(v.source.id(), AL_SOURCE_STATE, &state);
        if (!v.loop && state == AL_STOPPED) return &v;
    }
    return nullptr;
}

int OpenAlBackend::start(const AudioClip& clip, float volume, float pitch, bool loop) {
    const ALuint buffer = buffer_for(clip.name);
    if (buffer == 0) return 0;
    Voice* v = free_voice();
    if (v == nullptr) return 0;
    const ALuint s = v->source.id();
    // A source's buffer may not be changed while it plays.
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);  // the game's sounds are not placed in space
    alSource3f(s, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(s, AL_GAIN, std::max(volume, 0.0f));
    // OpenAL rejects a pitch of 0 or less, so 0 becomes 0.01.
    alSourcef(s, AL_PITCH, std::clamp(pitch, 0.01f, 8.0f));
    alSourcePlay(s);
    if (!ok("play")) return 0;
    // A new id for each sound makes the former holder's id stale when a voice is reused, so its
    // late stop cannot cut off this sound.
    v->id = next_id_++;
    v->loop = loop;
    return v->id;
}

void OpenAlBackend::stop(int voice) {
    Voice* v = find(voice);
    if (v == nullptr) return;
    alSourceStop(v->source.id());
    alSourcei(v->source.id(), AL_BUFFER, 0);
    ok("stop");
    v->id = 0;
}

void OpenAlBackend::update(int voice, float volume, float pitch) {
    Voice* v = find(voice);
    if (v == nullptr) return;
    alSourcef(v->source.id(), AL_GAIN, std::max(volume, 0.0f));
    alSourcef(v->source.id(), AL_PITCH, std::clamp(pitch, 0.01f, 8.0f));
    ok("volume and pitch");
}

// The listener's gain scales all sources at once, leaving each voice's own gain alone.
void OpenAlBackend::set_master_volume(float volume) {
    alListenerf(AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
    ok("listener volume");
}

std::string device_name(ALCdevice* device) {
    const ALCchar* name = alcIsExtensionPresent(device, "ALC_ENUMERATE_ALL_EXT")
                              ? alcGetString(device, ALC_ALL_DEVICES_SPECIFIER)
                              : alcGetString(device, ALC_DEVICE_SPECIFIER);
    return name ? name : "";
}

}  // namespace

std::unique_ptr<AudioBackend> make_openal_backend(Log& log) {
    auto silent = [&log](const std::string& why) {
        log.info("audio: " + why + "; the game plays without sound");
        return std::make_unique<AudioBackend>();
    };
    OpenAlBackend::DevicePtr device(alcOpenDevice(nullptr));
    if (!device) return silent("no sound device could be opened");
    const std::string name = device_name(device.get());
    if (name == null_device_name) return silent("OpenAL has only its null output");
    // Declared after the device, so an early return destroys the context before closing the device
    // it belongs to.
    OpenAlBackend::ContextPtr context(alcCreateContext(device.get(), nullptr));
    if (!context) return silent("no OpenAL context on \"" + name + "\"");
    if (!alcMakeContextCurrent(context.get())) {
        return silent("the OpenAL context on \"" + name + "\" could not be made current");
    }
    // Clears any earlier error, so that the backend's first check does not report it.
    alGetError();
    log.info("audio: playing through \"" + name + "\"");
    return std::make_unique<OpenAlBackend>(log, std::move(device), std::move(context));
}

}  // namespace engine
