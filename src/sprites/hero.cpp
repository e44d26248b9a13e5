// The hero sprite frames and poses.
