#include "bench/BareTransfers.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "bench/InterfaceSample.h"

namespace tessaly::bench {
namespace {

std::size_t give(char* to, std::size_t size, std::size_t count, void* from) {
  auto& left = *static_cast<std::string_view*>(from);
  const std::size_t length = std::min(size * count, left.size());
  std::memcpy(to, left.data(), length);
  left.remove_prefix(length);
  return length;
}

std::size_t take(const char* from, std::size_t size, std::size_t count, void* to) {
  static_cast<std::string*>(to)->append(from, size * count);
  return size * count;
}

}  // namespace

BareTransfers::BareTransfers(std::uint16_t port)
    : curl_(*CurlLibrary::get()),
      multi_(curl_.multiInit()),
      server_("ftp://target:vintrosa@127.0.0.1:" + std::to_string(port) + "/%2F") {}

BareTransfers::~BareTransfers() { curl_.multiCleanup(multi_); }

BareTransfers::Easy BareTransfers::transfer(const std::string& path) const {
  Easy easy(curl_.easyInit(), curl_.easyCleanup);
  curl_.easySetopt(easy.get(), CURLOPT_URL, (server_ + path.substr(1)).c_str());
  curl_.easySetopt(easy.get(), CURLOPT_FTP_USE_EPSV, 0L);
  curl_.easySetopt(easy.get(), CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
  return easy;
}

void BareTransfers::run(const Easy& easy) const {
  curl_.multiAddHandle(multi_, easy.get());
  for (int running = 1; running > 0;) {
    require(curl_.multiPerform(multi_, &running) == CURLM_OK);
    if (running > 0) curl_.multiPoll(multi_, nullptr, 0, 1, nullptr);
  }
  int left = 0;
  const CURLMsg* const message = curl_.multiInfoRead(multi_, &left);
  require(message != nullptr && message->data.result == CURLE_OK);
  curl_.multiRemoveHandle(multi_, easy.get());
}

void BareTransfers::put(const std::string& bytes, const std::string& path) const {
  const Easy easy = transfer(path);
  std::string_view left = bytes;
  curl_.easySetopt(easy.get(), CURLOPT_UPLOAD, 1L);
  curl_.easySetopt(easy.get(), CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(bytes.size()));
  curl_.easySetopt(easy.get(), CURLOPT_READFUNCTION, &give);
  curl_.easySetopt(easy.get(), CURLOPT_READDATA, &left);
  run(easy);
}

std::string BareTransfers::get(const std::string& path) const {
  const Easy easy = transfer(path);
  std::string bytes;
  curl_.easySetopt(easy.get(), CURLOPT_WRITEFUNCTION, &take);
  curl_.easySetopt(easy.get(), CURLOPT_WRITEDATA, &bytes);
  run(easy);
  return bytes;
}

}  // namespace tessaly::bench
