#pragma once

// A unique name for a registration object at namespace scope, unique even when several .cpp files
// are compiled as one translation unit (the unity build).
#define HALVORN_REGISTRATION_CONCAT2(a, b) a##b
#define HALVORN_REGISTRATION_CONCAT(a, b) HALVORN_REGISTRATION_CONCAT2(a, b)
#define HALVORN_REGISTRATION_NAME(prefix) HALVORN_REGISTRATION_CONCAT(prefix, __COUNTER__)
