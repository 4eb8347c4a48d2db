#!/usr/bin/env python3
"""Runs the program with an output or an input that fails, as a careful user
might: a full disk, a closed, read-only, sealed or size-limited standard
output, a broken pipe, standard input a directory, a terminal that goes away.
Each case must end with a failure status and one line on standard error that
gives the reason, and, where it can be seen, read nothing after the
failure. One case checks that an ordinary run leaves the input it did not
read to the next reader; others, that a pipe set non-blocking, which makes
a read or a write fail for now rather than wait, works as a blocking one,
its end an end like any other, and that such a wait wakes seldom. Others
watch standard error: the failure line is one write, even for a lack of
memory, and one that cannot be written still leaves status 1. Two give
the program a reference line of hundreds of megabytes: with less memory
than it needs, the program must say so; with enough, hold about the line.
The cases that count system calls need strace, and are skipped without it.

usage: falhas.py [--windows] [--prazo SECONDS] [-k PATTERN] PROGRAM [ARGUMENT...]

PROGRAM with its arguments may be a wrapper around the program, such as an
emulator. --windows is for a Windows build run here under wine: its line ends
are CRLF, its errors are those WINDOWS_ERRO says, and it leaves out the
cases that wine cannot give it, each with its reason in its row of CASOS.
--prazo is the time after which a case that has not ended is killed and fails:
what it catches is a program that does not stop. -k runs only the cases
whose name it matches. The cases read /proc, so they run on Linux.
"""
import errno
import fcntl
import os
import pty
import resource
import re
import select
import shutil
import signal
import subprocess
import threading
import time
import unittest

import apoio
from dialogo import do_programa
from apoio import (ESCRITA, INICIO, LEITURA, MAIS, MENU, PAUSA, REFERENCIA, Caso, Terminal,
                   espera_fim, espera_leitura, espera_parado, inicia, le_ate, leituras, principal,
                   sem_sighup)

SESSAO = b"1\n\n2\nL0004\n\n3\nP1032\nN\n\n4\n"
MEMORIA = b"catalogo: memoria esgotada\n"

# The error that the MinGW build under wine sees for each failure, where it
# is not the same: wine reports a broken pipe, a file past its size limit
# and a directory as input as invalid arguments, and a sealed memfd as a bad
# descriptor.
WINDOWS_ERRO = {
    errno.EPIPE: errno.EINVAL,
    errno.EFBIG: errno.EINVAL,
    errno.EISDIR: errno.EINVAL,
    errno.EPERM: errno.EBADF,
}


def linha(oque, codigo):
    """What standard error must hold: one line that names `oque` and gives
    the reason for error number `codigo`, in the program's words where it has
    its own, else in the C library's, which are the same here and under
    wine for those that the cases meet."""
    if apoio.WINDOWS:
        codigo = WINDOWS_ERRO.get(codigo, codigo)
    fim = "\r\n" if apoio.WINDOWS else "\n"
    return f"{oque}: {apoio.RAZOES.get(codigo) or os.strerror(codigo)}{fim}".encode()


def sem_cr(dados):
    return dados.replace(b"\r\n", b"\n") if apoio.WINDOWS else dados


def ficheiro_de_entrada(c, dados=SESSAO):
    caminho = os.path.join(c.pasta, "entrada")
    with open(caminho, "wb") as f:
        f.write(dados)
    return open(caminho, "rb")


def corre(c, entrada, saida, sigpipe_ignorado=True, fechar_saida=False, antes=None):
    """(status, stderr bytes) of a run. Python ignores SIGPIPE, so a child that
    keeps Python's signals (restore_signals=False) ignores it too. `antes`
    runs in the child before the program starts."""
    def prepara():
        if fechar_saida:
            os.close(1)
        if antes:
            antes()
    p = inicia(c.programa, stdin=entrada, stdout=saida, stderr=subprocess.PIPE,
               restore_signals=not sigpipe_ignorado, preexec_fn=prepara)
    estado = espera_fim(p, "still running")
    return estado, p.stderr.read()


def saida_completa(c, entrada):
    """The bytes that the program writes for `entrada` with an output that
    works, CRLF line ends and all."""
    r = subprocess.run(c.programa, input=entrada, capture_output=True, timeout=apoio.PRAZO)
    assert r.returncode == 0 and do_programa(r.stderr) == b"", \
        f"exit status {r.returncode}, standard error {r.stderr!r}, {len(r.stdout)} bytes written"
    return r.stdout


def falha_esperada(estado, erro, esperado):
    assert estado == 1, f"exit status {estado}, expected 1"
    assert do_programa(erro) == esperado, f"standard error {erro!r}, expected {esperado!r}"


def lidos(entrada):
    """How far the program's reads took the shared offset of `entrada`."""
    return os.lseek(entrada.fileno(), 0, os.SEEK_CUR)


def nada_lido_depois(entrada, esperados):
    n = lidos(entrada)
    assert n == esperados, f"{n} bytes of input read, expected {esperados}: none after the failure"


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


def memoria_selada(c):
    # A write to a memfd sealed against writing is refused with EPERM.
    fd = os.memfd_create("saida", os.MFD_ALLOW_SEALING)
    fcntl.fcntl(fd, fcntl.F_ADD_SEALS, fcntl.F_SEAL_WRITE)
    return fd


def falha_a_primeira_escrita(abre_saida, codigo):
    """The case of an output that fails at once: the start message cannot be
    written, so the program must read nothing at all. With `abre_saida`
    None, standard output is closed."""
    def caso(c):
        with ficheiro_de_entrada(c) as entrada:
            saida = abre_saida(c) if abre_saida else None
            try:
                estado, erro = corre(c, entrada, saida, fechar_saida=saida is None)
            finally:
                if saida is not None:
                    os.close(saida)
            falha_esperada(estado, erro, linha(ESCRITA, codigo))
            nada_lido_depois(entrada, 0)
    return caso


def ficheiro_limitado(entrada_dados, onde, lidos_na_falha):
    """Standard output a regular file that cannot grow past a size: writes
    past it fail with EFBIG (SIGXFSZ ignored). `onde` picks the size from the
    output of a run without a limit; the program must have read exactly
    `lidos_na_falha` bytes when it stops."""
    def caso(c):
        limite = onde(saida_completa(c, entrada_dados))

        def limita():
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (limite, limite))
        caminho = os.path.join(c.pasta, "saida")
        # Under wine, the limit must not reach the wine server, which the
        # program would start if none were running: a run that waits at its
        # menu keeps one up.
        if apoio.WINDOWS:
            servidor = inicia(c.programa, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL)
            le_ate(servidor.stdout.fileno(), MENU)
        with ficheiro_de_entrada(c, entrada_dados) as entrada, open(caminho, "wb") as saida:
            estado, erro = corre(c, entrada, saida, antes=limita)
            falha_esperada(estado, erro, linha(ESCRITA, errno.EFBIG))
            # The Windows C library reads ahead, and keeps what it did not
            # use, so only Linux shows what the dialogue took.
            if not apoio.WINDOWS:
                nada_lido_depois(entrada, lidos_na_falha)
        if apoio.WINDOWS:
            servidor.stdin.close()
            espera_fim(servidor, "the run that kept the wine server up still running")
        assert os.path.getsize(caminho) == limite, os.path.getsize(caminho)
    return caso


def dentro_do_primeiro_prompt(saida):
    return saida.index(MENU) + 4


def depois_do_primeiro_prompt(saida):
    return saida.index(MENU) + len(MENU)


def dentro_das_citacoes(saida):
    return saida.index(b"   Ref: L0004") + 20


# --- The other cases. Each takes an apoio.Contexto and raises
# AssertionError on a fault.

def cano_partido_mata_pelo_sinal(c):
    # The ordinary Unix end of a program whose reader has gone.
    saida = cano_sem_leitor(c)
    with ficheiro_de_entrada(c) as entrada:
        estado, erro = corre(c, entrada, saida, sigpipe_ignorado=False)
        os.close(saida)
        assert estado == -signal.SIGPIPE, f"exit status {estado}, expected death by SIGPIPE"
        assert erro == b"", f"standard error {erro!r}"


def entrada_sem_fim_para_disco_cheio(c):
    # A program that kept reading after its output failed would never end.
    with open("/dev/zero", "rb") as entrada, open("/dev/full", "wb") as saida:
        estado, erro = corre(c, entrada, saida)
        falha_esperada(estado, erro, linha(ESCRITA, errno.ENOSPC))


def entrada_sem_fim_para_cano_que_fecha(c):
    # NUL bytes are invalid choices, so the program writes an invalid-choice
    # message at each one; the reader takes 100000 bytes of that and leaves.
    leitura, escrita = os.pipe()
    with open("/dev/zero", "rb") as entrada:
        p = inicia(c.programa, stdin=entrada, stdout=escrita, stderr=subprocess.PIPE,
                   restore_signals=False)
        os.close(escrita)
        recebidos = 0
        while recebidos < 100000:
            bloco = os.read(leitura, 65536)
            assert bloco, "the output ended early"
            recebidos += len(bloco)
        os.close(leitura)
        estado = espera_fim(p, "still reading after its reader had gone")
        falha_esperada(estado, p.stderr.read(), linha(ESCRITA, errno.EPIPE))


def entrada_e_uma_pasta(c):
    entrada = os.open(c.pasta, os.O_RDONLY)
    leitura, escrita = os.pipe()
    try:
        estado, erro = corre(c, entrada, escrita)
    finally:
        os.close(entrada)
        os.close(escrita)
    with os.fdopen(leitura, "rb") as f:
        ecra = sem_cr(f.read())
    falha_esperada(estado, erro, linha(LEITURA, errno.EISDIR))
    # The menu, then only the end of its prompt's line: no further prompt.
    assert ecra.startswith(INICIO) and ecra.endswith(MENU + b"\n"), ecra[-200:]
    assert ecra.count(MENU) == 1, ecra[-200:]


def entrada_partilhada_com_o_seguinte(c):
    # `{ catalogo; cat; } < file`: what the program did not read is the next
    # reader's, since the two share the file's offset.
    with ficheiro_de_entrada(c, b"4\nresto para o seguinte\n") as entrada:
        estado, erro = corre(c, entrada, subprocess.DEVNULL)
        assert (estado, erro) == (0, b""), (estado, erro)
        assert entrada.read() == b"resto para o seguinte\n", lidos(entrada)


def terminal_que_desaparece(c):
    # The terminal is hung up while the program waits for a reference; it
    # ignores SIGHUP, as under nohup, so its read fails (EIO). Standard error
    # is that same terminal, so the message cannot be seen; the status can.
    t = Terminal(c.programa, sem_sighup=True)
    t.espera(MENU)
    feitas = leituras(t.pid)
    t.escreve(b"2\r")
    t.espera(REFERENCIA)
    espera_leitura(t.pid, feitas)
    t.fecha()
    estado = espera_fim(t.processo, "still running after its terminal went away")
    assert estado == 1, f"exit status {estado}, expected 1"


def linha_a_meio_num_terminal_que_desaparece(c):
    # At the reference prompt the user types L0004 and Ctrl-D, which hands
    # it over without an end of line, then the terminal goes away while the
    # program waits for the rest. What was typed is never confirmed: no
    # lookup, no further prompt, and the read is told as failed.
    mestre, escravo = pty.openpty()
    try:
        p = inicia(c.programa, stdin=escravo, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                   preexec_fn=sem_sighup)
    finally:
        os.close(escravo)
    try:
        ecra = le_ate(p.stdout.fileno(), MENU)
        os.write(mestre, b"2\r")
        ecra = le_ate(p.stdout.fileno(), REFERENCIA, ecra)
        feitas = leituras(p.pid)
        os.write(mestre, b"L0004\x04")
        espera_leitura(p.pid, feitas)
    finally:
        os.close(mestre)
    ecra += p.stdout.read()
    erro = p.stderr.read()
    falha_esperada(espera_fim(p, "still running after its terminal went away"), erro,
                   linha(LEITURA, errno.EIO))
    assert ecra.endswith(b"Consultar Publicacoes\n\n" + REFERENCIA + b"\n"), ecra[-200:]


def saida_num_terminal_que_desaparece(c):
    # Standard output a terminal, standard input a pipe: the terminal goes
    # away while the program asks for more references, then the input ends.
    # The citations can no longer be written: the write fails (EIO).
    mestre, escravo = pty.openpty()
    try:
        p = inicia(c.programa, stdin=subprocess.PIPE, stdout=escravo, stderr=subprocess.PIPE,
                   preexec_fn=sem_sighup)
    finally:
        os.close(escravo)
    try:
        p.stdin.write(b"3\nL0004\n")
        p.stdin.flush()
        le_ate(mestre, MAIS)
    finally:
        os.close(mestre)
    p.stdin.close()
    erro = p.stderr.read()
    falha_esperada(espera_fim(p, "still running after its terminal went away"), erro,
                   linha(ESCRITA, errno.EIO))


# --- Non-blocking pipes: a read or a write that fails for now (EAGAIN)
# must be waited out, not taken for a failure.

def entrada_num_cano_nao_bloqueante_vazio(c):
    # Standard input an empty pipe, set non-blocking: the program must wait
    # for what is written into it later, at each prompt, and end as it would
    # with the whole input at once.
    sessao = [b"3\nL0004\n", b"N\n\n4\n"]
    leitura, escrita = os.pipe()
    os.set_blocking(leitura, False)
    try:
        p = inicia(c.programa, stdin=leitura, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    finally:
        os.close(leitura)
    with os.fdopen(escrita, "wb", buffering=0) as entrada:
        ecra = b""
        for prompt, parte in zip((MENU, MAIS), sessao):
            ecra = le_ate(p.stdout.fileno(), prompt, ecra)
            assert espera_parado(p), \
                f"exit status {p.returncode} at {prompt!r}, its input empty for now: " \
                f"standard error {p.stderr.read()!r}"
            entrada.write(parte)
    ecra += p.stdout.read()
    estado = espera_fim(p, "still running after its input ended")
    erro = p.stderr.read()
    assert (estado, do_programa(erro)) == (0, b""), f"exit status {estado}, standard error {erro!r}"
    esperado = saida_completa(c, b"".join(sessao))
    assert ecra == esperado, f"{len(ecra)} bytes written, not the {len(esperado)} of a blocking input"


def sessao_longa_repetida(vezes):
    """The long recorded session, `vezes` times over, then leaving."""
    caminho = os.path.join(os.path.dirname(os.path.abspath(__file__)), "dialogo", "sessao_longa.in")
    with open(caminho, "rb") as f:
        sessao = f.read()
    assert sessao.endswith(b"4\n"), "the long session no longer ends by leaving"
    return sessao[:-2] * vezes + b"4\n"


def saida_num_cano_nao_bloqueante_lida_devagar(c, preparado=None):
    # Standard output a pipe set non-blocking, its reader slow: it reads a
    # little only once the pipe is full and the program waits for room, so
    # that each pipeful of a long output meets a write that fails for now.
    # Every byte must come, in order, and the run end with status 0.
    # `preparado` runs on the program once it has first waited.
    dados = sessao_longa_repetida(10)
    esperado = saida_completa(c, dados)
    leitura, escrita = os.pipe()
    os.set_blocking(escrita, False)
    recebido = bytearray()
    esperas = 0
    try:
        with ficheiro_de_entrada(c, dados) as entrada:
            p = inicia(c.programa, stdin=entrada, stdout=escrita, stderr=subprocess.PIPE,
                       env=getattr(c, "ambiente", None))
        # Its input a file, the program can only wait for room in the pipe:
        # this end of the pipe, kept open here until the program has ended,
        # shows whether there is any. Asleep while there is room, it is in
        # the pause before it tries again, and writes when that ends.
        while espera_parado(p):
            if preparado:
                preparado(p)
                preparado = None
            _, com_espaco, _ = select.select([], [escrita], [], 0)
            if com_espaco:
                time.sleep(0.001)
                continue
            esperas += 1
            recebido += os.read(leitura, 16384)
    finally:
        os.close(escrita)
    with os.fdopen(leitura, "rb") as f:
        recebido += f.read()
    estado = espera_fim(p, "still running after its input ended")
    erro = p.stderr.read()
    assert (estado, do_programa(erro)) == (0, b""), \
        f"exit status {estado}, standard error {erro!r}, {len(recebido)} of {len(esperado)} bytes"
    assert recebido == esperado, f"{len(recebido)} bytes, not the {len(esperado)} expected"
    # A pipe holds 64 KiB: the output filled it again after most reads.
    assert esperas >= len(esperado) // 65536, f"the pipe was full only {esperas} times"


# --- Standard error, and the failure line on it.

def strace_ou_salta(c):
    """The path of strace, for a case that watches the program's system calls;
    the case is skipped where there is none, or where the program runs
    through an emulator, whose own calls strace would see."""
    strace = shutil.which("strace")
    if strace is None:
        raise unittest.SkipTest("strace is not installed (Debian: strace)")
    if len(c.programa) > 1:
        raise unittest.SkipTest("the program runs through an emulator: strace would see its calls")
    return strace


def sem_detetor_de_fugas():
    """The environment of a run under strace: LeakSanitizer, in a build with
    it, cannot work under ptrace, and fails the run; the other cases look
    for leaks."""
    ambiente = dict(os.environ)
    ambiente["ASAN_OPTIONS"] = ":".join(filter(None, [ambiente.get("ASAN_OPTIONS"),
                                                      "detect_leaks=0"]))
    return ambiente


def escritas_no_erro(registo):
    """The results of the writes on descriptor 2 in strace's log `registo`."""
    with open(registo) as f:
        return [int(m.group(1)) for m in
                re.finditer(r"^\d+ +(?:write|writev|pwrite64)\(2, .*\) += (-?\d+)", f.read(), re.M)]


def linha_de_falha_numa_so_escrita(entrada, saida, limite_kb, esperado):
    """Watched by strace, a run on the input that shell command `entrada`
    writes, its output the file `saida`, its address space `limite_kb` KiB
    if not None: the failure line must be one system write of the whole
    line, which nothing else on standard error can come between."""
    def caso(c):
        strace = strace_ou_salta(c)
        porque = limite_kb and instrumentado_ou_emulado(c)
        if porque:
            raise unittest.SkipTest(porque)
        registo = os.path.join(c.pasta, "strace")
        limite = f"ulimit -v {limite_kb} && " if limite_kb else ""
        guiao = f'{entrada} | ({limite}exec "$@" > {saida})'
        p = inicia(["sh", "-c", guiao, "sh", strace, "-f", "-qq", "-s", "512",
                    "-e", "trace=write,writev,pwrite64", "-o", registo, *c.programa],
                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=sem_detetor_de_fugas())
        erro = p.stderr.read()
        falha_esperada(espera_fim(p, "still running"), erro, esperado)
        escritas = escritas_no_erro(registo)
        assert escritas == [len(esperado)], \
            f"the failure line took {len(escritas)} writes, of {escritas} bytes"
    return caso


def erro_padrao_tambem_sem_leitor(c):
    # Standard output a full disk and standard error a pipe whose reader has
    # gone, SIGPIPE as it comes: the failure line cannot be written, and the
    # program ends with the failure's status, not by the signal.
    leitura, escrita = os.pipe()
    os.close(leitura)
    try:
        with ficheiro_de_entrada(c) as entrada, open("/dev/full", "wb") as saida:
            p = inicia(c.programa, stdin=entrada, stdout=saida, stderr=escrita,
                       restore_signals=True)
            estado = espera_fim(p, "still running")
    finally:
        os.close(escrita)
    assert estado == 1, f"exit status {estado}, expected 1 (-{int(signal.SIGPIPE)}: SIGPIPE)"


# --- Out of memory.

def instrumentado_ou_emulado(c):
    """Why a limit on the program's memory says nothing about its own use
    here, or None: a sanitizer's runtime maps and keeps memory of its own
    (ASan's shadow alone is terabytes of address space), and an emulator's
    memory is the emulator's."""
    if len(c.programa) > 1:
        return "the program runs through an emulator, whose memory is its own"
    with open(c.programa[0], "rb") as f:
        imagem = f.read()
    for marca in (b"__asan_init", b"__tsan_init", b"__msan_init", b"__lsan_init"):
        if marca in imagem:
            return "a sanitizer's runtime maps memory of its own, and keeps what is freed"
    return None


def linha_maior_que_a_memoria(c):
    # A reference line of 300 MB with 400 MB of address space: the program
    # either takes it, or tells that the memory ran out; either way what it
    # wrote stands and nothing else is on standard error.
    porque = instrumentado_ou_emulado(c)
    if porque:
        raise unittest.SkipTest(porque)
    guiao = ("{ printf '2\\n'; head -c 300000000 /dev/zero | tr '\\0' A; printf '\\n4\\n'; } | "
             '(ulimit -v 400000 && exec "$@")')
    p = inicia(["sh", "-c", guiao, "sh", *c.programa], stdout=subprocess.PIPE,
               stderr=subprocess.PIPE)
    ecra, erro = p.communicate(timeout=apoio.PRAZO)
    estado = espera_fim(p, "still running")
    if estado == 0:
        assert do_programa(erro) == b"", f"standard error {erro!r}"
        return
    falha_esperada(estado, erro, MEMORIA)
    assert ecra.endswith(REFERENCIA + b"\n"), ecra[-200:]


def linha_longa_custa_o_seu_tamanho(c):
    # While a long reference is read, the program holds about that line, not
    # twice it, as a string that doubles as it grows would at its last copy:
    # its peak of resident memory (VmHWM) once the line is read, against a
    # bound between the two. The line's length is just past a capacity that
    # a doubling string reaches, so that its last copy is of nearly all of it.
    porque = instrumentado_ou_emulado(c)
    if porque:
        raise unittest.SkipTest(porque)
    tamanho = 15 * 2 ** 23 + 4 * 2 ** 20  # 130 MB
    p = inicia(c.programa, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE)

    def escreve():
        try:
            p.stdin.write(b"2\n" + b"A" * tamanho + b"\n")
            p.stdin.flush()
        except BrokenPipeError:
            pass
    escritor = threading.Thread(target=escreve)
    escritor.start()
    try:
        ecra = le_ate(p.stdout.fileno(), PAUSA)
    finally:
        escritor.join()
    with open(f"/proc/{p.pid}/status") as f:
        pico = int(re.search(r"^VmHWM:\s+(\d+) kB$", f.read(), re.M).group(1)) * 1024
    p.stdin.close()
    estado = espera_fim(p, "still running after its input ended")
    assert estado == 0, f"exit status {estado}, standard error {p.stderr.read()!r}"
    assert b"AVISO - Referencia nao existe!" in ecra, ecra[-200:]
    assert tamanho < pico < 1.5 * tamanho, \
        f"a peak of {pico / 2 ** 20:.0f} MiB for a line of {tamanho / 2 ** 20:.0f} MiB"


def cano_nao_bloqueante_vazio(c, programa=None, ambiente=None):
    """The program (or the command `programa`) started on an empty pipe set
    non-blocking as its standard input; yields the process and the pipe's
    other end, for writing."""
    leitura, escrita = os.pipe()
    os.set_blocking(leitura, False)
    try:
        p = inicia(programa or c.programa, stdin=leitura, stdout=subprocess.PIPE,
                   stderr=subprocess.PIPE, env=ambiente)
    finally:
        os.close(leitura)
    return p, escrita


def fim_depois_de_esperar(c):
    # Standard input an empty non-blocking pipe: the program waits at the
    # menu, and its writer then goes without a word. That is the end of the
    # input like any other, not a failed read, for all the waits before it.
    p, escrita = cano_nao_bloqueante_vazio(c)
    try:
        ecra = le_ate(p.stdout.fileno(), MENU)
        assert espera_parado(p), f"exit status {p.returncode} with its input empty for now"
    finally:
        os.close(escrita)
    # All that is left to write is an end of line: the pipe holds it.
    estado = espera_fim(p, "still running after its input ended")
    ecra += p.stdout.read()
    erro = p.stderr.read()
    assert (estado, do_programa(erro)) == (0, b""), f"exit status {estado}, standard error {erro!r}"
    assert ecra.endswith(MENU + b"\n"), ecra[-200:]


def espera_acorda_poucas_vezes(c):
    # A wait for input that is not there, over some seconds of this test's
    # own clock: the program may wake to look again about twenty times a
    # second, not more. strace counts its sleeps; the bound is an upper one
    # on them, over a period that a busy machine only makes longer.
    strace = strace_ou_salta(c)
    registo = os.path.join(c.pasta, "strace")
    inicio = time.monotonic()
    p, escrita = cano_nao_bloqueante_vazio(
        c, [strace, "-f", "-c", "-e", "trace=nanosleep,clock_nanosleep", "-o", registo,
            *c.programa], ambiente=sem_detetor_de_fugas())
    try:
        le_ate(p.stdout.fileno(), MENU)
        assert espera_parado(p), f"exit status {p.returncode} with its input empty for now"
        time.sleep(3)  # the idle period: how long, the clock below says
    finally:
        os.close(escrita)
    estado = espera_fim(p, "still running after its input ended")
    decorrido = time.monotonic() - inicio
    assert estado == 0, f"exit status {estado}, standard error {p.stderr.read()!r}"
    with open(registo) as f:
        resumo = f.read()
    sonos = sum(int(m.group(1)) for m in
                re.finditer(r"^\s*[\d.]+\s+[\d.]+\s+\d+\s+(\d+)\s+(?:\d+\s+)?(?:clock_)?nanosleep$",
                            resumo, re.M))
    assert sonos > 0, f"no sleep while waiting for input:\n{resumo}"
    assert sonos <= 25 * decorrido, f"{sonos} sleeps in {decorrido:.1f} s:\n{resumo}"


# A library that makes the program's setvbuf refuse (tests/setvbuf_recusado.cpp),
# its path given by the build in this variable where it has one.
SETVBUF_RECUSADO = os.environ.get("CATALOGO_SETVBUF_RECUSADO")


def saida_lida_devagar_com_buffer_do_c(c):
    # As saida_num_cano_nao_bloqueante_lida_devagar, with a C library that
    # will not drop the buffer of standard output: nothing may be lost in
    # that buffer when a write fails for now.
    if not SETVBUF_RECUSADO or len(c.programa) > 1:
        raise unittest.SkipTest("no library that makes setvbuf refuse, or the program runs "
                                "through an emulator")
    c.ambiente = dict(os.environ, LD_PRELOAD=SETVBUF_RECUSADO,
                      ASAN_OPTIONS="verify_asan_link_order=0")

    def carregou(p):
        with open(f"/proc/{p.pid}/maps") as f:
            if SETVBUF_RECUSADO not in f.read():
                p.kill()
                raise unittest.SkipTest("the program did not load the preloaded library "
                                        "(a static program)")
    saida_num_cano_nao_bloqueante_lida_devagar(c, carregou)


SEM_PTY = "pseudo-terminals are POSIX"
SEM_STRACE = "strace would see wine's calls, not the program's"
SEM_LIMITE = "the memory of a run under wine is mostly wine's"
NAO_BLOQUEANTE = "O_NONBLOCK on a descriptor is POSIX: wine's own reads and writes stand between"
CASOS = [
    Caso("disco_cheio", falha_a_primeira_escrita(disco_cheio, errno.ENOSPC)),
    Caso("saida_fechada", falha_a_primeira_escrita(None, errno.EBADF),
         sem_wine="wine opens files of its own as it starts, and the first takes descriptor 1"),
    Caso("saida_so_de_leitura", falha_a_primeira_escrita(so_de_leitura, errno.EBADF)),
    Caso("saida_selada", falha_a_primeira_escrita(memoria_selada, errno.EPERM)),
    Caso("cano_partido_com_sigpipe_ignorado",
         falha_a_primeira_escrita(cano_sem_leitor, errno.EPIPE)),
    Caso("cano_partido_mata_pelo_sinal", cano_partido_mata_pelo_sinal,
         sem_wine="Windows has no SIGPIPE: a broken pipe is a failed write"),
    Caso("ficheiro_limitado_no_primeiro_prompt",
         ficheiro_limitado(SESSAO, dentro_do_primeiro_prompt, 0)),
    Caso("ficheiro_limitado_depois_do_primeiro_prompt",
         ficheiro_limitado(b"4\n1\n", depois_do_primeiro_prompt, 2)),
    Caso("ficheiro_limitado_nas_citacoes",
         ficheiro_limitado(b"3\nL0004\nN\n\n4\n", dentro_das_citacoes, 10)),
    Caso("entrada_sem_fim_para_disco_cheio", entrada_sem_fim_para_disco_cheio),
    Caso("entrada_sem_fim_para_cano_que_fecha", entrada_sem_fim_para_cano_que_fecha),
    Caso("entrada_e_uma_pasta", entrada_e_uma_pasta),
    Caso("entrada_partilhada_com_o_seguinte", entrada_partilhada_com_o_seguinte,
         sem_wine="the Windows C library reads ahead a block of its input and does not give "
                  "back what it did not use"),
    Caso("terminal_que_desaparece", terminal_que_desaparece, sem_wine=SEM_PTY),
    Caso("linha_a_meio_num_terminal_que_desaparece", linha_a_meio_num_terminal_que_desaparece,
         sem_wine=SEM_PTY),
    Caso("saida_num_terminal_que_desaparece", saida_num_terminal_que_desaparece,
         sem_wine=SEM_PTY),
    Caso("entrada_num_cano_nao_bloqueante_vazio", entrada_num_cano_nao_bloqueante_vazio,
         sem_wine=NAO_BLOQUEANTE),
    Caso("saida_num_cano_nao_bloqueante_lida_devagar", saida_num_cano_nao_bloqueante_lida_devagar,
         sem_wine=NAO_BLOQUEANTE),
    Caso("saida_num_cano_nao_bloqueante_lida_devagar_com_buffer_do_c",
         saida_lida_devagar_com_buffer_do_c, sem_wine=NAO_BLOQUEANTE),
    Caso("fim_da_entrada_nao_bloqueante_depois_de_esperar", fim_depois_de_esperar,
         sem_wine=NAO_BLOQUEANTE),
    Caso("espera_pela_entrada_acorda_poucas_vezes", espera_acorda_poucas_vezes,
         sem_wine=NAO_BLOQUEANTE),
    Caso("linha_de_falha_numa_so_escrita",
         linha_de_falha_numa_so_escrita("printf '1\\n4\\n'", "/dev/full", None,
                                        linha(ESCRITA, errno.ENOSPC)),
         sem_wine=SEM_STRACE),
    Caso("falta_de_memoria_numa_so_escrita",
         linha_de_falha_numa_so_escrita(
             "{ printf '2\\n'; head -c 200000000 /dev/zero | tr '\\0' A; printf '\\n4\\n'; }",
             "/dev/null", 100000, MEMORIA),
         sem_wine=SEM_STRACE),
    Caso("erro_padrao_tambem_sem_leitor", erro_padrao_tambem_sem_leitor,
         sem_wine="Windows has no SIGPIPE"),
    Caso("linha_maior_que_a_memoria", linha_maior_que_a_memoria, sem_wine=SEM_LIMITE),
    Caso("linha_longa_custa_o_seu_tamanho", linha_longa_custa_o_seu_tamanho, sem_wine=SEM_LIMITE),
]

if __name__ == "__main__":
    principal(CASOS, __doc__, terminal=True)
