// Keeps the library non-empty while its layer grows.
