// The effect voice.
