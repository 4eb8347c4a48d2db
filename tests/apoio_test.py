#!/usr/bin/env python3
"""Tests of the helpers in apoio.py and dialogo.py that the failure and
terminal tables rely on: each must fail where the evidence is missing, not
only pass where it is there. They drive small Python children, not the
program.

usage: apoio_test.py [--prazo SECONDS] [unittest's arguments]

Every wait for something that must happen has the long deadline, --prazo
(120 s), since a fresh child may take seconds to start on a busy machine.
Only a wait that a test makes fail, for a child that never gives what it
waits for, has a short one (CURTO).
"""
import argparse
import contextlib
import io
import os
import subprocess
import sys
import time
import unittest

import apoio
import dialogo

# A child that reads one byte of its standard input, then another.
DUAS_LEITURAS = [sys.executable, "-c", "import os; os.read(0, 1); os.read(0, 1)"]
# A child that never ends by itself, and never writes.
SEM_FIM = [sys.executable, "-c", "import time; time.sleep(3600)"]
# The deadline of a wait that must fail: what it waits for never comes.
CURTO = 0.5


@contextlib.contextmanager
def prazo_curto():
    """The short deadline, for a wait on a child that never gives what it
    waits for."""
    longo = apoio.PRAZO
    apoio.PRAZO = CURTO
    try:
        yield
    finally:
        apoio.PRAZO = longo


class EsperasTest(unittest.TestCase):
    def tearDown(self):
        apoio.termina_abertos()

    def test_espera_fim_gives_the_status_or_kills_at_the_deadline(self):
        p = apoio.inicia([sys.executable, "-c", "raise SystemExit(3)"])
        self.assertEqual(apoio.espera_fim(p, "ended"), 3)
        p = apoio.inicia(SEM_FIM)
        with prazo_curto(), self.assertRaisesRegex(AssertionError, "still running after 0.5 s"):
            apoio.espera_fim(p, "still running")
        self.assertEqual(p.returncode, -9)

    def test_le_ate_fails_when_the_text_never_comes_or_the_output_ends(self):
        p = apoio.inicia([sys.executable, "-c", "print('um'); print('dois')"],
                         stdout=subprocess.PIPE)
        ecra = apoio.le_ate(p.stdout.fileno(), b"um\n")
        self.assertIn(b"um\n", ecra)
        # A text found before `desde` does not count again.
        with self.assertRaisesRegex(AssertionError, "output ended without"):
            apoio.le_ate(p.stdout.fileno(), b"um\n", apoio.le_ate(p.stdout.fileno(), b"dois\n"),
                         desde=len(b"um\ndois\n"))
        p = apoio.inicia(SEM_FIM, stdout=subprocess.PIPE)
        with prazo_curto(), self.assertRaisesRegex(AssertionError, "not written"):
            apoio.le_ate(p.stdout.fileno(), b"nada")

    def test_espera_leitura_waits_for_a_new_read_not_the_one_already_waiting(self):
        p = apoio.inicia(DUAS_LEITURAS, stdin=subprocess.PIPE)
        # Once the first read waits, no read has finished since `desde`.
        numero = apoio.numero_de_read()
        self.assertIsNotNone(numero, "this kernel shows no system calls")
        chamada = []
        limite = time.monotonic() + apoio.PRAZO
        while chamada[:2] != [numero, "0x0"]:
            self.assertLess(time.monotonic(), limite, "the child never waited in its first read")
            time.sleep(0.005)
            with open(f"/proc/{p.pid}/syscall") as f:
                chamada = f.read().split()
        desde = apoio.leituras(p.pid)
        # It stays in that first read until it is given a byte.
        with prazo_curto(), self.assertRaisesRegex(AssertionError, "not waiting in a new read"):
            apoio.espera_leitura(p.pid, desde)
        p.stdin.write(b"x")
        p.stdin.flush()
        apoio.espera_leitura(p.pid, desde)  # now in the second read
        p.stdin.write(b"y")
        p.stdin.close()
        self.assertEqual(apoio.espera_fim(p, "still reading"), 0)

    def test_filho_is_waited_for_as_a_popen_is(self):
        pid = os.fork()
        if pid == 0:
            os._exit(5)
        self.assertEqual(apoio.espera_fim(apoio.Filho(pid), "ended"), 5)


class DoProgramaTest(unittest.TestCase):
    def test_only_what_wine_adds_at_the_end_is_dropped(self):
        linha = b"catalogo: erro ao escrever na saida padrao: Bad file descriptor\r\n"
        casos = [
            (b"", b""),
            (linha, linha),
            (linha + b"wine client error:10c: ", linha),
            (linha + b"wine client error:10c: read: Bad file descriptor\n", linha),
            # Followed by more, it is not what wine writes as the process ends.
            (b"wine client error:10c: read\n" + linha, b"wine client error:10c: read\n" + linha),
            (linha + b"wine client error:xyz: ", linha + b"wine client error:xyz: "),
        ]
        for erro, do_programa in casos:
            with self.subTest(erro=erro):
                self.assertEqual(dialogo.do_programa(erro), do_programa)


class TabelaTest(unittest.TestCase):
    def setUp(self):
        self.windows = apoio.WINDOWS

    def tearDown(self):
        apoio.WINDOWS = self.windows

    def test_each_row_stands_alone_and_wine_skips_what_it_cannot_give(self):
        def levanta(_):
            raise subprocess.TimeoutExpired("programa", 1)

        def falha(_):
            raise AssertionError("a falha")

        corridos = []
        casos = [apoio.Caso("levanta", levanta), apoio.Caso("falha", falha),
                 apoio.Caso("sem_wine", lambda c: corridos.append("sem_wine"), sem_wine="porque"),
                 apoio.Caso("passa", lambda c: corridos.append((c.programa, os.path.isdir(c.pasta))))]
        apoio.WINDOWS = True
        tabela = type("T", (apoio.Tabela,), {"CASOS": casos, "PROGRAMA": ["programa", "-x"]})
        resultado = unittest.TestResult()
        with contextlib.redirect_stderr(io.StringIO()):
            tabela("test_cada_caso").run(resultado)
        self.assertEqual((len(resultado.errors), len(resultado.failures), len(resultado.skipped)),
                         (1, 1, 1))
        self.assertEqual(resultado.skipped[0][1], "porque")
        self.assertEqual(corridos, [(["programa", "-x"], True)])

    def test_the_options_before_the_program_are_the_scripts_own(self):
        prazo, windows = apoio.PRAZO, apoio.WINDOWS
        try:
            self.assertEqual(apoio.le_opcoes("d", ["--prazo", "7", "--windows", "wine", "--prazo", "1"]),
                             ["wine", "--prazo", "1"])
            self.assertEqual((apoio.PRAZO, apoio.WINDOWS), (7.0, True))
            with contextlib.redirect_stderr(io.StringIO()), self.assertRaises(SystemExit):
                apoio.le_opcoes("d", ["--prazo", "7"])
        finally:
            apoio.PRAZO, apoio.WINDOWS = prazo, windows


if __name__ == "__main__":
    dadas, resto = apoio.opcoes_comuns(argparse.ArgumentParser()).parse_known_args()
    apoio.PRAZO = dadas.prazo
    unittest.main(argv=[sys.argv[0]] + resto)
