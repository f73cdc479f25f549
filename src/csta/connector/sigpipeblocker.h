#pragma once

// A write to a socket whose peer has gone raises SIGPIPE, which would end the
// process. TLS writes go through OpenSSL's socket BIO, which cannot pass
// MSG_NOSIGNAL, so SIGPIPE is blocked on the calling thread for the call and
// a SIGPIPE it raised is taken before the mask is restored. Reads need it
// too: SSL_read may write to the peer (an alert, a key update) after the
// peer has gone.

#include <cerrno>
#include <csignal>
#include <ctime>
#include <pthread.h>

class SigpipeBlocker
{
public:
    SigpipeBlocker()
    {
        sigemptyset(&m_pipe);
        sigaddset(&m_pipe, SIGPIPE);
        sigset_t pending;
        sigemptyset(&pending);
        sigpending(&pending);
        m_wasPending = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &m_pipe, &m_old);
    }
    ~SigpipeBlocker()
    {
        if (!m_wasPending) {
            const int savedErrno = errno;
            struct timespec zero = {0, 0};
            while (sigtimedwait(&m_pipe, nullptr, &zero) > 0) {
            }
            errno = savedErrno;
        }
        pthread_sigmask(SIG_SETMASK, &m_old, nullptr);
    }

private:
    sigset_t m_pipe;
    sigset_t m_old;
    bool m_wasPending = false;
};

