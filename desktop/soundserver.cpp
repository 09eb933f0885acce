// TForm1's sound: the connection to the desktop's sound server and its sample cache.
#include "desktop/soundserver.h"

#include <QAbstractEventDispatcher>
#include <QFile>
#include <QtEndian>
#include <pulse/context.h>
#include <pulse/glib-mainloop.h>
#include <pulse/introspect.h>
#include <pulse/scache.h>
#include <pulse/stream.h>

namespace {

// An effect's sample name in the server's cache: "mubra-plink".
QByteArray CacheName(std::size_t Effect)
{
    return QByteArrayLiteral("mubra-") + TSound::EffectNames[Effect];
}

QString PathOf(std::size_t Effect)
{
    return QStringLiteral(":/sounds/%1.wav").arg(QLatin1String(TSound::EffectNames[Effect]));
}

// GLib's main loop is Qt's event loop where Qt is built with it (Debian's
// is); under any other event loop the server's events would never be
// handled, so the game stays silent there.
bool QtRunsGlib()
{
    const QAbstractEventDispatcher* Dispatcher = QAbstractEventDispatcher::instance();
    return Dispatcher && Dispatcher->inherits("QEventDispatcherGlib");
}

} // namespace

TSoundServer::TSoundServer()
{
    for (std::size_t I = 0; I < TSound::EffectNames.size(); ++I) {
        Uploads[I].Owner = this;
        Uploads[I].Index = I;
    }
    Retry.setSingleShot(true);
    Retry.setInterval(RetryMilliseconds);
    QObject::connect(&Retry, &QTimer::timeout, [this] { Open(); });
    if (!QtRunsGlib())
        return;
    Loop = pa_glib_mainloop_new(nullptr);
    Open();
}

TSoundServer::~TSoundServer()
{
    Close();
    if (Loop)
        pa_glib_mainloop_free(Loop);
}

void TSoundServer::Play(TEffect Effect)
{
    const auto I = static_cast<std::size_t>(Effect);
    if (!Context || pa_context_get_state(Context) != PA_CONTEXT_READY || !Cached[I])
        return;
    // The server mixes the cached sample in on its own; its answer, the
    // number of the playing effect, comes later and is only noted.
    pa_operation* Request = pa_context_play_sample_with_proplist(
        Context, CacheName(I).constData(), nullptr, PA_VOLUME_NORM, nullptr,
        [](pa_context*, uint32_t Index, void* Self) {
            if (Index == PA_INVALID_INDEX)
                return;
            std::vector<uint32_t>& Recent = static_cast<TSoundServer*>(Self)->Recent;
            if (Recent.size() == RecentCount)
                Recent.erase(Recent.begin());
            Recent.push_back(Index);
        },
        this);
    if (Request)
        pa_operation_unref(Request);
}

void TSoundServer::Hush()
{
    // An effect already over is no longer known to the server, which then
    // answers with an error that nobody waits for.
    if (Context && pa_context_get_state(Context) == PA_CONTEXT_READY)
        for (const uint32_t Index : Recent)
            if (pa_operation* Request = pa_context_kill_sink_input(Context, Index, nullptr, nullptr))
                pa_operation_unref(Request);
    Recent.clear();
}

void TSoundServer::Open()
{
    Close();
    Context = pa_context_new(pa_glib_mainloop_get_api(Loop), "Mubra");
    if (!Context)
        return;
    pa_context_set_state_callback(
        Context, [](pa_context*, void* Self) { static_cast<TSoundServer*>(Self)->ContextChanged(); }, this);
    // Never starts a server of its own, and waits for the desktop's to
    // appear rather than failing; the connection is made in the background
    // and reported through ContextChanged. Each new context reads the
    // client configuration, over X too: no new one is made on a timer
    // unless a server was there.
    if (pa_context_connect(Context, nullptr, static_cast<pa_context_flags_t>(PA_CONTEXT_NOAUTOSPAWN | PA_CONTEXT_NOFAIL),
                           nullptr) < 0 && Reached)
        Retry.start();
}

void TSoundServer::Close()
{
    for (TUpload& Upload : Uploads) {
        if (!Upload.Stream)
            continue;
        pa_stream_set_state_callback(Upload.Stream, nullptr, nullptr);
        pa_stream_disconnect(Upload.Stream);
        pa_stream_unref(Upload.Stream);
        Upload.Stream = nullptr;
    }
    Cached = {};
    Recent.clear();
    if (!Context)
        return;
    pa_context_set_state_callback(Context, nullptr, nullptr);
    pa_context_disconnect(Context);
    pa_context_unref(Context);
    Context = nullptr;
}

void TSoundServer::ContextChanged()
{
    switch (pa_context_get_state(Context)) {
    case PA_CONTEXT_READY:
        Reached = true;
        UploadAll();
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        // A server that went away is looked for again, and the context is
        // let go then; one that was never there (a server named in the
        // configuration, which libpulse does not wait for) is not.
        Cached = {};
        if (Reached)
            Retry.start();
        break;
    default:
        break;
    }
}

void TSoundServer::UploadAll()
{
    for (TUpload& Upload : Uploads) {
        // Read only while a server takes it: once stored there, it is let go.
        QByteArray& Sample = Samples[Upload.Index];
        if (Sample.isEmpty())
            Sample = LoadWav(PathOf(Upload.Index), Rates[Upload.Index]);
        if (Sample.isEmpty())
            continue;
        const pa_sample_spec Format{PA_SAMPLE_S16LE, static_cast<uint32_t>(Rates[Upload.Index]), 1};
        Upload.Stream = pa_stream_new(Context, CacheName(Upload.Index).constData(), &Format, nullptr);
        if (!Upload.Stream)
            continue;
        pa_stream_set_state_callback(
            Upload.Stream, [](pa_stream*, void* It) {
                auto* Upload = static_cast<TUpload*>(It);
                Upload->Owner->StreamChanged(*Upload);
            }, &Upload);
        pa_stream_connect_upload(Upload.Stream, static_cast<std::size_t>(Sample.size()));
    }
}

void TSoundServer::StreamChanged(TUpload& Upload)
{
    switch (pa_stream_get_state(Upload.Stream)) {
    case PA_STREAM_READY: {
        // The whole sample at once (libpulse copies it), then it is stored.
        const QByteArray& Sample = Samples[Upload.Index];
        pa_stream_write(Upload.Stream, Sample.constData(), static_cast<std::size_t>(Sample.size()), nullptr, 0,
                        PA_SEEK_RELATIVE);
        pa_stream_finish_upload(Upload.Stream);
        break;
    }
    case PA_STREAM_TERMINATED:
    case PA_STREAM_FAILED:
        Cached[Upload.Index] = pa_stream_get_state(Upload.Stream) == PA_STREAM_TERMINATED;
        Samples[Upload.Index] = QByteArray();
        pa_stream_set_state_callback(Upload.Stream, nullptr, nullptr);
        pa_stream_unref(Upload.Stream);
        Upload.Stream = nullptr;
        break;
    default:
        break;
    }
}

QByteArray TSoundServer::LoadWav(const QString& Path, int& Rate)
{
    // A RIFF file of chunks: "fmt " must say 16-bit mono PCM, "data" holds it.
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly))
        return {};
    const QByteArray Bytes = File.readAll();
    if (Bytes.size() < 12 || !Bytes.startsWith("RIFF") || Bytes.mid(8, 4) != "WAVE")
        return {};
    bool Pcm16Mono = false;
    for (qsizetype At = 12; At + 8 <= Bytes.size();) {
        const QByteArray Id = Bytes.mid(At, 4);
        const qsizetype Size = qFromLittleEndian<quint32>(Bytes.constData() + At + 4);
        const qsizetype Body = At + 8;
        if (Size > Bytes.size() - Body)
            return {};
        if (Id == "fmt " && Size >= 16) {
            const char* Format = Bytes.constData() + Body;
            Pcm16Mono = qFromLittleEndian<quint16>(Format) == 1 && qFromLittleEndian<quint16>(Format + 2) == 1
                        && qFromLittleEndian<quint16>(Format + 14) == 16;
            Rate = static_cast<int>(qFromLittleEndian<quint32>(Format + 4));
        } else if (Id == "data") {
            return Pcm16Mono && Rate > 0 ? Bytes.mid(Body, Size) : QByteArray();
        }
        At = Body + Size + (Size & 1);
    }
    return {};
}
