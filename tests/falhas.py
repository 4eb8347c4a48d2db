#!/usr/bin/env python3
"""Runs the program with an output or an input that fails, as a careful user
might: a full disk, a closed or read-only standard output, a broken pipe,
standard input a directory, a terminal that goes away. Each case must end
within its deadline with a failure status and one line on standard error that
gives the system's reason; where it can be seen, nothing is read after the
failure.

usage: falhas.py [--windows] PROGRAM [ARGUMENT...]

PROGRAM with its arguments may be a wrapper around the program. --windows is
for a Windows build run here under wine: its line ends are CRLF, its C library
names the system's errors in its own way (so any reason is taken), and it
leaves out the cases that only POSIX can show (SO_POSIX says why).
"""
import re
import errno
import os
import pty
import select
import signal
import subprocess
import sys
import tempfile
import time

PRAZO = 10  # seconds before a case is killed: a failing case is a hang
SESSAO = b"1\n\n2\nL0004\n\n3\nP1032\nN\n\n4\n"
INICIO = b"a carregar lista de Publicacoes ...\n"
MENU_PROMPT = b"        Seleccione uma opcao: "
ESCRITA = "catalogo: erro ao escrever na saida padrao"
LEITURA = "catalogo: erro ao ler a entrada padrao"


WINDOWS = False  # set by --windows


def linha(oque, codigo):
    """What standard error must hold: one line that names `oque` and gives
    the system's reason, the text of `codigo` here."""
    if WINDOWS:
        return re.compile(re.escape(oque.encode()) + rb": [^\r\n]+\r\n")
    return re.compile(re.escape(f"{oque}: {os.strerror(codigo)}\n".encode()))


class Caso:
    """Runs of the program, with the files they need in `pasta`."""

    def __init__(self, programa, pasta, arranque):
        self.programa = programa
        self.pasta = pasta
        # Ending "within a second" counts from the program's own start-up,
        # which an emulator such as wine makes longer.
        self.prazo_curto = arranque + 1

    def ficheiro_de_entrada(self, dados=SESSAO):
        caminho = os.path.join(self.pasta, "entrada")
        with open(caminho, "wb") as f:
            f.write(dados)
        return open(caminho, "rb")

    def corre(self, entrada, saida, sigpipe_ignorado=True, fechar_saida=False):
        """(status, stderr bytes, seconds). Python ignores SIGPIPE, so a child
        that keeps Python's signals (restore_signals=False) ignores it too."""
        inicio = time.monotonic()
        p = subprocess.Popen(self.programa, stdin=entrada, stdout=saida, stderr=subprocess.PIPE,
                             restore_signals=not sigpipe_ignorado,
                             preexec_fn=(lambda: os.close(1)) if fechar_saida else None)
        erro = espera_erro(p, "still running")
        return p.returncode, erro, time.monotonic() - inicio


def espera_erro(p, porque):
    """What `p` wrote on standard error, once it has ended; killed, with an
    AssertionError that says `porque`, if it has not ended by the deadline."""
    try:
        return p.communicate(timeout=PRAZO)[1]
    except subprocess.TimeoutExpired:
        p.kill()
        p.communicate()
        raise AssertionError(f"{porque} after {PRAZO} s")


def falha_esperada(estado, erro, esperado):
    assert estado == 1, f"exit status {estado}, expected 1"
    assert esperado.fullmatch(erro), f"standard error {erro!r}, expected {esperado.pattern!r}"


def nada_lido(entrada):
    lidos = os.lseek(entrada.fileno(), 0, os.SEEK_CUR)
    assert lidos == 0, f"{lidos} bytes of input read after the output had failed"


# --- The outputs that fail at the first write, each opened as a descriptor.

def disco_cheio(c):
    return os.open("/dev/full", os.O_WRONLY)


def so_de_leitura(c):
    caminho = os.path.join(c.pasta, "so_de_leitura")
    open(caminho, "wb").close()
    return os.open(caminho, os.O_RDONLY)


def cano_sem_leitor(c):
    leitura, escrita = os.pipe()
    os.close(leitura)
    return escrita


def falha_a_primeira_escrita(abre_saida, codigo):
    """The case of an output that fails at once: the start message cannot be
    written, so the program must read nothing at all. With `abre_saida`
    None, standard output is closed."""
    def caso(c):
        with c.ficheiro_de_entrada() as entrada:
            saida = abre_saida(c) if abre_saida else None
            try:
                estado, erro, _ = c.corre(entrada, saida, fechar_saida=saida is None)
            finally:
                if saida is not None:
                    os.close(saida)
            falha_esperada(estado, erro, linha(ESCRITA, codigo))
            nada_lido(entrada)
    return caso


# --- The cases. Each takes a Caso and raises AssertionError on a fault.

def cano_partido_mata_pelo_sinal(c):
    # The ordinary Unix end of a program whose reader has gone.
    saida = cano_sem_leitor(c)
    with c.ficheiro_de_entrada() as entrada:
        estado, erro, _ = c.corre(entrada, saida, sigpipe_ignorado=False)
        os.close(saida)
        assert estado == -signal.SIGPIPE, f"exit status {estado}, expected death by SIGPIPE"
        assert erro == b"", f"standard error {erro!r}"


def entrada_sem_fim_para_disco_cheio(c):
    with open("/dev/zero", "rb") as entrada, open("/dev/full", "wb") as saida:
        estado, erro, segundos = c.corre(entrada, saida)
        falha_esperada(estado, erro, linha(ESCRITA, errno.ENOSPC))
        assert segundos < c.prazo_curto, f"took {segundos:.2f} s"


def entrada_sem_fim_para_cano_que_fecha(c):
    # NUL bytes are invalid choices, so the program writes an invalid-choice
    # message at each one; the reader takes 100000 bytes of that and leaves.
    leitura, escrita = os.pipe()
    with open("/dev/zero", "rb") as entrada:
        p = subprocess.Popen(c.programa, stdin=entrada, stdout=escrita, stderr=subprocess.PIPE,
                             restore_signals=False)
        os.close(escrita)
        recebidos = 0
        while recebidos < 100000:
            bloco = os.read(leitura, 65536)
            assert bloco, "the output ended early"
            recebidos += len(bloco)
        os.close(leitura)
        fechado = time.monotonic()
        erro = espera_erro(p, "still reading after its reader had gone")
        segundos = time.monotonic() - fechado
        falha_esperada(p.returncode, erro, linha(ESCRITA, errno.EPIPE))
        assert segundos < c.prazo_curto, f"took {segundos:.2f} s after the reader had gone"


def entrada_e_uma_pasta(c):
    entrada = os.open(c.pasta, os.O_RDONLY)
    leitura, escrita = os.pipe()
    try:
        estado, erro, _ = c.corre(entrada, escrita)
    finally:
        os.close(entrada)
        os.close(escrita)
    with os.fdopen(leitura, "rb") as f:
        ecra = f.read()
    if WINDOWS:
        ecra = ecra.replace(b"\r\n", b"\n")
    falha_esperada(estado, erro, linha(LEITURA, errno.EISDIR))
    # The menu, then only the end of its prompt's line: no further prompt.
    assert ecra.startswith(INICIO) and ecra.endswith(MENU_PROMPT + b"\n"), ecra[-200:]
    assert ecra.count(MENU_PROMPT) == 1, ecra[-200:]


def terminal_que_desaparece(c):
    # The terminal is hung up while the program waits for a reference; it
    # ignores SIGHUP, as under nohup, so its read fails (EIO). Standard error
    # is that same terminal, so the message cannot be seen; the status can.
    pid, fd = pty.fork()
    if pid == 0:
        signal.signal(signal.SIGHUP, signal.SIG_IGN)
        os.execvp(c.programa[0], c.programa)
    ecra = b""
    limite = time.monotonic() + PRAZO
    try:
        for espera, resposta in ((MENU_PROMPT, b"2\r"), (b"   Referencia: ", None)):
            while espera not in ecra:
                prontos, _, _ = select.select([fd], [], [], max(0, limite - time.monotonic()))
                assert prontos, f"not on the screen: {espera!r}"
                ecra += os.read(fd, 4096)
            if resposta:
                os.write(fd, resposta)
                ecra = b""
    finally:
        os.close(fd)
    while time.monotonic() < limite:
        terminado, estado = os.waitpid(pid, os.WNOHANG)
        if terminado:
            estado = os.waitstatus_to_exitcode(estado)
            assert estado == 1, f"exit status {estado}, expected 1"
            return
        time.sleep(0.01)
    os.kill(pid, signal.SIGKILL)
    os.waitpid(pid, 0)
    raise AssertionError(f"still running {PRAZO} s after its terminal went away")


CASOS = {
    "disco_cheio": falha_a_primeira_escrita(disco_cheio, errno.ENOSPC),
    "saida_fechada": falha_a_primeira_escrita(None, errno.EBADF),
    "saida_so_de_leitura": falha_a_primeira_escrita(so_de_leitura, errno.EBADF),
    "cano_partido_com_sigpipe_ignorado": falha_a_primeira_escrita(cano_sem_leitor, errno.EPIPE),
    "cano_partido_mata_pelo_sinal": cano_partido_mata_pelo_sinal,
    "entrada_sem_fim_para_disco_cheio": entrada_sem_fim_para_disco_cheio,
    "entrada_sem_fim_para_cano_que_fecha": entrada_sem_fim_para_cano_que_fecha,
    "entrada_e_uma_pasta": entrada_e_uma_pasta,
    "terminal_que_desaparece": terminal_que_desaparece,
}
# What a Windows build under wine cannot show, and why.
SO_POSIX = {
    "saida_fechada": "wine opens files of its own as it starts, and the first takes descriptor 1",
    "cano_partido_mata_pelo_sinal": "Windows has no SIGPIPE: a broken pipe is a failed write",
    "terminal_que_desaparece": "pseudo-terminals are POSIX",
}


def main():
    global WINDOWS
    programa = sys.argv[1:]
    WINDOWS = programa[:1] == ["--windows"]
    if WINDOWS:
        programa = programa[1:]
    inicio = time.monotonic()
    subprocess.run(programa, input=b"4\n", capture_output=True, timeout=PRAZO, check=True)
    arranque = time.monotonic() - inicio
    falhas = 0
    for nome, caso in CASOS.items():
        if WINDOWS and nome in SO_POSIX:
            print(f"skip {nome}: {SO_POSIX[nome]}")
            continue
        with tempfile.TemporaryDirectory() as pasta:
            try:
                caso(Caso(programa, pasta, arranque))
                print(f"ok   {nome}")
            except AssertionError as e:
                falhas += 1
                print(f"FAIL {nome}: {e}")
    return 1 if falhas else 0


if __name__ == "__main__":
    sys.exit(main())
