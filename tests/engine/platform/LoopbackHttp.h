// Loopback HTTP fixtures for the request tests: a small server on 127.0.0.1 (plain, or TLS with
// a freshly made self-signed certificate), a port that accepts connections but never answers,
// and a port on which nobody listens. Nothing here leaves the machine.
#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <thread>

namespace loopback {

// Routes: /ok 200, /empty 204, /moved 302 to /ok; anything else 404.
class HttpServer {
public:
    // With `tls`, serves https with a self-signed certificate that no client trusts.
    explicit HttpServer(bool tls = false) {
        if (tls) {
            EVP_PKEY* key = EVP_EC_gen("P-256");
            X509* cert = X509_new();
            ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
            X509_gmtime_adj(X509_getm_notBefore(cert), 0);
            X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
            X509_set_pubkey(cert, key);
            X509_NAME* name = X509_get_subject_name(cert);
            X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                       reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
            X509_set_issuer_name(cert, name);
            X509_sign(cert, key, EVP_sha256());
            server_ = std::make_unique<httplib::SSLServer>(cert, key);
            X509_free(cert);
            EVP_PKEY_free(key);
        } else {
            server_ = std::make_unique<httplib::Server>();
        }
        server_->Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
        server_->Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
        server_->Get("/moved",
                     [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
        port_ = server_->bind_to_any_port("127.0.0.1");  // listening from here on
        thread_ = std::thread([this] { server_->listen_after_bind(); });
    }
    ~HttpServer() {
        server_->stop();
        thread_.join();
    }
    std::string Url(const std::string& path, const char* scheme = "http") const {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::thread thread_;
};

// A socket bound to a free loopback port; listening or not.
class Port {
public:
    explicit Port(bool listening) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        // Never accepted: the kernel completes the handshake and the request waits unanswered.
        if (listening) listen(fd_, 8);
    }
    ~Port() { close(fd_); }
    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace loopback
