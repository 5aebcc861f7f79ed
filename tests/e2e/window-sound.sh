#!/usr/bin/env bash
# What the window's beeps cost where there is no sound device, counted with
# strace: the opens of the sound devices (/dev/snd/...) and the connections
# to a sound server (PulseAudio, PipeWire) while kez_window_beeps plays one
# beep, and while it plays 20, each after the last has lingered and the
# audio stopped. The audio is looked for at the first beep and never again
# once found missing, so 20 beeps cost what one does.
#
#   tests/e2e/window-sound.sh path/to/kez_window_beeps
#
# Exits 0 when every check passes, 1 when one fails, 77 without strace or
# where the machine has a sound device.
set -u

beeps=$(realpath "$1")
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/e2e.sh"
command -v strace >/dev/null || skip "strace is not installed (Debian's strace)"
compgen -G "/dev/snd/pcm*" >/dev/null && skip "this machine has a sound device"

# The probes of a run of COUNT beeps: "opens connections".
probes() {  # probes COUNT
  strace -f -qq -e trace=openat,connect -o "$work/trace.$1" "$beeps" "$1" >/dev/null 2>&1
  echo "$(grep -c '"/dev/snd/' "$work/trace.$1") $(grep 'connect(' "$work/trace.$1" |
    grep -cE 'pulse|pipewire')"
}

section "beeps with no sound device"
read -r opens_one connects_one <<<"$(probes 1)"
read -r opens_many connects_many <<<"$(probes 20)"
echo "note one beep: $opens_one opens of sound devices, $connects_one connections to a sound server"
echo "note 20 beeps: $opens_many opens of sound devices, $connects_many connections to a sound server"
check "the first beep looks for the audio" [ $((opens_one + connects_one)) -gt 0 ]
check "20 beeps open the sound devices no more often than one" [ "$opens_many" = "$opens_one" ]
check "nor connect to a sound server more often" [ "$connects_many" = "$connects_one" ]
finish
