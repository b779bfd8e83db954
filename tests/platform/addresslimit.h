// TAddressSpaceLimit: for the rest of a scope the process may map at most
// `headroom` bytes more than it has mapped now. Without it the system
// promises any allocation and a reader that takes the gigabytes a hostile
// header claims goes unnoticed; under it such an allocation fails.
#pragma once

#include <sys/resource.h>

#include <fstream>
#include <string>

namespace testsupport {

class TAddressSpaceLimit {
 public:
  explicit TAddressSpaceLimit(long long headroom) {
    if (getrlimit(RLIMIT_AS, &m_old) != 0) return;
    rlimit r = m_old;
    r.rlim_cur = rlim_t(MappedBytes() + headroom);
    if (m_old.rlim_max != RLIM_INFINITY && r.rlim_cur > m_old.rlim_max) r.rlim_cur = m_old.rlim_max;
    m_set = setrlimit(RLIMIT_AS, &r) == 0;
  }
  ~TAddressSpaceLimit() {
    if (m_set) setrlimit(RLIMIT_AS, &m_old);
  }
  TAddressSpaceLimit(const TAddressSpaceLimit&) = delete;
  TAddressSpaceLimit& operator=(const TAddressSpaceLimit&) = delete;
  bool Set() const { return m_set; }

 private:
  static long long MappedBytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long long kb = 0;
    while (status >> key) {
      if (key == "VmSize:") {
        status >> kb;
        break;
      }
    }
    return kb * 1024;
  }
  rlimit m_old{};
  bool m_set = false;
};

}  // namespace testsupport
