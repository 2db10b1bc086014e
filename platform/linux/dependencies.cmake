# Libraries of the real Linux services; each service's helper adds its own here.
