// ConnectivitySettings: fields and checks.
#include "routines/ConnectivitySettings.h"

#include "engine/data/TypeRegistry.h"
#include "engine/platform/HttpHead.h"

// Binds the echo address and the time-out to their data names and adds a check that can report
// either field or both.
void ConnectivitySettings::RegisterType(engine::TypeRegistry& r) {
    r.Asset<ConnectivitySettings>("ConnectivitySettings")
        .Field("echoServer", &ConnectivitySettings::echoServer)
        .Field("timeout", &ConnectivitySettings::timeout)
        .Validate([](const ConnectivitySettings& s, engine::FieldErrors& e) {
            std::string why;
            if (!engine::HttpHead::IsAcceptedAddress(s.echoServer, &why)) e.Add("echoServer", why);
            // The negated comparison also refuses NaN, which a test for "<= 0" would let through.
            if (!(s.timeout > 0.0f)) e.Add("timeout", "must be greater than 0 seconds");
        });
}
