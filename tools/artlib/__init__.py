"""Drawing, palette and file helpers for the saver's built-in pictures."""
