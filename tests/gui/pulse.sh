# shellcheck shell=bash
# A private PulseAudio sound server for the real-window tests and the
# benchmarks: a null sink (nothing reaches a loudspeaker) whose monitor can
# be recorded, in a runtime folder of its own, never the player's server.
# Sourced; pulse_begin FOLDER starts it and points the game at it through
# PULSE_SERVER, pulse_end stops it (the caller's exit trap should call it).
#
# The server runs as the calling user. As root it warns that it is not
# meant for root and runs all the same; being private to this folder, with
# no modules but the null sink and its socket, nothing else is reached.

PULSE_PID=""

pulse_begin() {
  local folder=$1 _
  for tool in pulseaudio pactl parec; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (./test.sh installs it)" >&2; return 1; }
  done
  mkdir -p -m 700 "$folder/home" "$folder/runtime"
  PULSE_SOCKET=$folder/runtime/native
  # No configuration files of the user (-n), no session bus, no idle exit.
  HOME=$folder/home XDG_RUNTIME_DIR=$folder/runtime XDG_CONFIG_HOME=$folder/home \
    DBUS_SESSION_BUS_ADDRESS=disabled: \
    pulseaudio -n --daemonize=no --use-pid-file=no --exit-idle-time=-1 --disallow-exit \
      --disable-shm=yes --log-target=stderr \
      -L "module-null-sink sink_name=mubra_null rate=44100" \
      -L "module-native-protocol-unix auth-anonymous=1 socket=$PULSE_SOCKET" \
      >"$folder/pulseaudio.log" 2>&1 &
  PULSE_PID=$!
  export PULSE_SERVER=unix:$PULSE_SOCKET
  # Clients keep away from the player's own cookie and configuration.
  export PULSE_COOKIE=$folder/home/cookie PULSE_CLIENTCONFIG=/dev/null
  for _ in $(seq 100); do
    pactl info >/dev/null 2>&1 && return 0
    kill -0 "$PULSE_PID" 2>/dev/null || break
    sleep 0.1
  done
  echo "the private sound server did not start; its log:" >&2
  cat "$folder/pulseaudio.log" >&2
  return 1
}

pulse_end() {
  [ -n "$PULSE_PID" ] || return 0
  kill "$PULSE_PID" 2>/dev/null
  wait "$PULSE_PID" 2>/dev/null
  PULSE_PID=""
}

# Records the null sink's monitor into FILE (raw, 16-bit mono at 8 kHz)
# until record_end. The server starts delivering only after a while, in
# chunks; once it does, RECORD_START is set to the time (on the clock of
# now in session.sh) that the file's first sample stands for: the earliest
# of several readings of the file's growth against the clock.
RECORD_PID=""
RECORD_RATE=8000

record_begin() {
  RECORD_FILE=$1
  parec -d mubra_null.monitor --raw --format=s16le --rate=$RECORD_RATE --channels=1 \
    --latency-msec=10 >"$RECORD_FILE" &
  RECORD_PID=$!
  local _ readings=""
  for _ in $(seq 100); do
    [ -s "$RECORD_FILE" ] && break
    sleep 0.05
  done
  [ -s "$RECORD_FILE" ] || { echo "the recording of the sound server does not start" >&2; return 1; }
  for _ in $(seq 20); do
    readings+="$(date +%s.%N) $(stat -c %s "$RECORD_FILE")"$'\n'
    sleep 0.05
  done
  RECORD_START=$(awk -v rate=$RECORD_RATE 'NF == 2 { t = $1 - $2 / 2 / rate; if (!n++ || t < m) m = t }
                                            END { printf "%.3f", m }' <<<"$readings")
}

record_end() {
  [ -n "$RECORD_PID" ] || return 0
  kill "$RECORD_PID" 2>/dev/null
  wait "$RECORD_PID" 2>/dev/null
  RECORD_PID=""
}

# The stretches of sound in a recording, one "START END" a line, in seconds
# on the clock of now (from RECORD_START): 10 ms frames whose peak passes
# LEVEL (of 32767; default 300, about -40 dBFS), with pauses shorter than
# 50 ms bridged. The null sink gives exact silence between sounds.
sound_stretches() {
  local file=$1 level=${2:-300}
  od -An -v -td2 -w2 "$file" | awk -v rate=$RECORD_RATE -v t0="$RECORD_START" -v level="$level" '
    function flush() { if (on) printf "%.3f %.3f\n", t0 + first / rate, t0 + last / rate; on = 0 }
    {
      n = NR - 1; x = $1 < 0 ? -$1 : $1
      if (x > level) {
        if (on && n - last > rate / 20) flush()
        if (!on) { on = 1; first = n }
        last = n
      }
    }
    END { flush() }'
}
