# Hardening flags for every target (filled in by the packaging work).
