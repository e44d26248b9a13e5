// The gamepad handler.
