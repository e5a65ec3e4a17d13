#pragma once

// Link with PkgConfig::HTTPLIB (pkg-config module cpp-httplib): Debian builds it as a library.
#include <httplib.h>

#include <QString>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// A real HTTP server on 127.0.0.1 for network tests. Answers are set per path (query string not
// included) and may change while it runs; unknown paths get 404.
class HttpTestServer {
public:
    // Copied out of the map for each request, so replacing an answer during a test does not change
    // a request that is already being served.
    struct Answer {
        int status = 200;
        std::string body;
        std::string contentType = "text/xml";
        int delayMs = 0; // before answering, for time-out tests
    };

    HttpTestServer() {
        m_server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            Answer answer;
            bool known = false;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                // Recorded before the lookup, so requests to unknown paths also show up in
                // targets().
                m_targets.push_back(request.target);
                // The lookup uses request.path, not the target, so "/a?x=1" and "/a" get the same
                // answer.
                const auto found = m_answers.find(request.path);
                if (found != m_answers.end()) {
                    answer = found->second;
                    known = true;
                }
            }
            if (!known) {
                response.status = 404;
                response.set_content("not here", "text/plain");
                return;
            }
            // Sleeps in 20 ms steps and checks m_stopping between them. A delay of 50 ms sleeps
            // three times (after 0, 20 and 40), which is 60 ms in all. Shutdown waits at most one
            // step rather than the whole delay.
            for (int waited = 0; waited < answer.delayMs && !m_stopping; waited += 20)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            response.status = answer.status;
            response.set_content(answer.body, answer.contentType.c_str());
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // Without this wait, a test could send its first request before the listener thread has
        // started serving.
        while (!m_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ~HttpTestServer() {
        // Set before stop() so that handlers still in their delay loop stop sleeping and the join
        // below does not wait out long delays.
        m_stopping = true;
        m_server.stop();
        if (m_thread.joinable())
            m_thread.join();
    }
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    int port() const { return m_port; }
    // "http://127.0.0.1:<port>/"
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_port); }

    void answer(const std::string& path, Answer answer) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_answers[path] = std::move(answer);
    }
    void answer(const std::string& path, const std::string& body, int status = 200) {
        answer(path, Answer{status, body, "text/xml", 0});
    }
    void clear() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_answers.clear();
        m_targets.clear();
    }
    // Every request target (path and query) in the order they came.
    std::vector<std::string> targets() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_targets;
    }

    // A loopback port nobody listens on: connecting to it is refused.
    static int refusedPort() {
        // Binds to port 0 so the kernel picks a free port, reads the port back, then closes the
        // socket without ever listening. Connections to that port are refused until something else
        // takes it. Returns 0 if bind or getsockname fails.
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        int port = 0;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin_port);
        ::close(fd);
        return port;
    }

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    mutable std::mutex m_mutex;
    std::map<std::string, Answer> m_answers;
    std::vector<std::string> m_targets;
};

} // namespace testsupport
