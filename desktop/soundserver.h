#pragma once

#include <QByteArray>
#include <QTimer>
#include <array>
#include <cstdint>
#include <vector>

#include "game/sound.h"

struct pa_context;
struct pa_glib_mainloop;
struct pa_stream;

// The connection to the desktop's sound server (PulseAudio, or PipeWire's
// PulseAudio service). Every effect is uploaded once into the server's
// sample cache; playing one is then a short request the server carries
// out on its own. All of it runs in Qt's event loop (GLib's main loop) and
// nothing waits for the server: without one, effects are simply not heard.
// A desktop's server that is not there yet is waited for by libpulse itself
// (it watches the session bus); a server that was reached and went away is
// looked for again every few seconds until it is back.
class TSoundServer
{
public:
    // Milliseconds between attempts to reach again a server that went away.
    static constexpr int RetryMilliseconds = 5000;

    TSoundServer();
    ~TSoundServer();
    TSoundServer(const TSoundServer&) = delete;
    TSoundServer& operator=(const TSoundServer&) = delete;

    // Hands the request over; heard once the effect is in the cache.
    void Play(TEffect Effect);
    // Stops the effects that are still playing.
    void Hush();

    // The samples of a 16-bit mono PCM WAV file and its rate; empty for a
    // file that is missing or not of that kind.
    static QByteArray LoadWav(const QString& Path, int& Rate);

private:
    struct TUpload
    {
        TSoundServer* Owner = nullptr;
        std::size_t Index = 0;
        pa_stream* Stream = nullptr;
    };

    void Open();
    void Close();
    void ContextChanged();
    void UploadAll();
    void StreamChanged(TUpload& Upload);

    pa_glib_mainloop* Loop = nullptr;
    pa_context* Context = nullptr;
    bool Reached = false;   // a server was there once in this run
    QTimer Retry;
    std::array<QByteArray, TSound::EffectCount> Samples{};   // 16-bit mono PCM, while uploaded
    std::array<int, TSound::EffectCount> Rates{};
    std::array<TUpload, TSound::EffectCount> Uploads{};
    std::array<bool, TSound::EffectCount> Cached{};
    // The server's numbers of the effects played lately, so that Hush can
    // stop them; the oldest are let go, being long over.
    static constexpr std::size_t RecentCount = 16;
    std::vector<uint32_t> Recent;
};
