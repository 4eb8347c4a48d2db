#ifndef CATALOGO_SAIDACONSOLA_H_
#define CATALOGO_SAIDACONSOLA_H_

#include <ostream>
#include <streambuf>

// The buffer behind a stream's writes to a file descriptor: collects what is
// written and hands it to the system in one write at each flush (so at each
// end of line and before each read), without the conversion layers of a file
// buffer. While it lives, it is the buffer of the stream given to it.
class SaidaConsola : public std::streambuf {
 public:
  SaidaConsola(std::ostream& stream, int fd);
  SaidaConsola(const SaidaConsola&) = delete;
  SaidaConsola& operator=(const SaidaConsola&) = delete;
  // Writes what is left and gives the stream its former buffer back.
  ~SaidaConsola() override;

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  // Writes the whole buffer out and empties it. False on a write error,
  // after which what it held is dropped.
  bool despeja();

  std::ostream& stream_;
  std::streambuf* anterior_;
  int fd_;
  char buffer_[8192];
};

#endif  // CATALOGO_SAIDACONSOLA_H_
