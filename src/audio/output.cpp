// The audio output device.
