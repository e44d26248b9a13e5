#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Audio faults through the real game window: no output device (SDL's dummy
# driver, or a driver that does not exist) runs silent with one message; a
# device that fails while the game plays (SDL's disk driver writing to
# /dev/full) is reported once and the game goes on. In each the player jumps,
# changes the volume and mutes, pauses and resumes, and closes the window:
# exit status 0.
# Usage: window_audio.sh <pelko>
set -u
pelko=$1
. "$(dirname "$0")/x_session.sh"

# The game's own lines on standard error; SDL's disk driver adds notices of its own.
game_lines() { grep -v '^CRITICAL: ' "$work/game.err"; }

play_a_little() {
    shows 60 play_frame "! pause_box"
    press space plus minus m m
    wait_for_passes 10
    press p
    shows 20 play_frame pause_box
    press p
    shows 20 play_frame "! pause_box"
}

start_x_session

for driver in dummy no-such-driver; do
    start_game env SDL_AUDIODRIVER="$driver" "$pelko" --room 5
    play_a_little
    end_game close
    lines=$(game_lines)
    case "$driver" in
        dummy) expected="Audio unavailable: No output device" ;;
        *) expected="Audio unavailable: Audio target '$driver' not available" ;;
    esac
    [ "$lines" = "$expected" ] || fail "with the $driver driver the game said: $lines"
    echo "ok: the $driver driver: silent, one message"
done

start_game env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/full "$pelko" --room 5
reported() { game_alive && grep -q '^Audio: ' "$work/game.err"; }
wait_until 30 reported || fail "the failed device was not reported"
play_a_little
end_game close
lines=$(game_lines)
[ "$lines" = "Audio: the output device was lost" ] ||
    fail "with a device that fails the game said: $lines"
echo "ok: a device failing while the game plays: reported once, the game went on"
