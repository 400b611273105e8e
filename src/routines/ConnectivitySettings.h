// ConnectivitySettings: where the connectivity check sends its HEAD request and how long it
// waits. The address must answer HEAD with 200 when the device is online.
#pragma once

#include <string>

#include "engine/data/Asset.h"

namespace engine {
class TypeRegistry;
}

class ConnectivitySettings : public engine::Asset {
public:
    static constexpr const char* DefaultEchoServer = "https://www.wikipedia.org/";
    static constexpr float DefaultTimeout = 5.0f;

    std::string echoServer = DefaultEchoServer;
    float timeout = DefaultTimeout;  // seconds

    static void RegisterType(engine::TypeRegistry& registry);
};
