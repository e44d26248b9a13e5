// The tune: its register table and playback.
