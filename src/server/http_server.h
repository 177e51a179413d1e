#pragma once
// The service on HTTP (RESTinio over standalone asio): GET only, CORS for
// every answer, bounded request line and headers, timeouts a connection, a
// limit on connections, a token bucket per client, a log line a request,
// and the drain: on SIGTERM /readyz answers 503, the listener closes after
// the drain time, the requests in flight finish, and the run ends with 0;
// on SIGINT it ends at once.
#include <cstddef>
#include <string>
#include <vector>

#include "server/service.h"

namespace quorvale::server {

struct ServerSetting {
    std::string address = "127.0.0.1";        // an IPv4 or IPv6 address to bind
    unsigned short port = 8080;               // 0: any free port (said in the start line)
    unsigned threads = 1;                     // threads answering
    std::vector<std::string> trustedProxies;  // peers whose X-Forwarded-For is believed
    int drainSeconds = 5;                     // from SIGTERM to the listener's close
    bool logAddresses = false;
    std::size_t mostConnections = 1024;
    double ratePerSecond = 20;  // each client's steady rate; 0: no limit
    double burst = 40;          // and the most it may send at once
    int readSeconds = 10;       // to read a whole request
    int writeSeconds = 10;      // to write a whole answer
};

// "127.0.0.1:8080", "[::1]:0", "localhost:8080" into address and port; false
// with whyNot for any other text.
bool parseListen(const std::string& text, ServerSetting& setting, std::string& whyNot);

// Serves until a signal ends it: 0 after a drain, 130 after SIGINT, 1 when
// the address cannot be bound (said on standard error). The first line on
// standard error says where it listens: {"listening":"127.0.0.1:8080"}.
int runServer(Service& service, const ServerSetting& setting);

}  // namespace quorvale::server
