#!/usr/bin/env python3
"""Tests of the helpers in apoio.py, dialogo.py and wine_sessao.py that the
tables of cases and the Windows tests rely on: each must fail where the
evidence is missing, not only pass where it is there. They drive small
Python children, not the program.

usage: apoio_test.py [--prazo SECONDS] [-k PATTERN] [unittest's options]

Every wait for something that must happen has the long deadline, --prazo,
since a fresh child may take seconds to start on a busy machine. Only a
wait that a test makes fail, for a child that never gives what it waits
for, has a short one (CURTO).
"""
import argparse
import contextlib
import io
import os
import shutil
import signal
import subprocess
import sys
import tempfile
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

    def test_espera_parado_sees_a_sleeping_child_an_ended_one_and_a_busy_one(self):
        p = apoio.inicia(SEM_FIM)
        self.assertTrue(apoio.espera_parado(p))
        p = apoio.inicia([sys.executable, "-c", "raise SystemExit(4)"])
        self.assertFalse(apoio.espera_parado(p))
        self.assertEqual(p.returncode, 4)
        p = apoio.inicia([sys.executable, "-c", "while True: pass"])
        with prazo_curto(), self.assertRaisesRegex(AssertionError, "never waited"):
            apoio.espera_parado(p)


# A child that says, on its terminal, what its session and its terminal are.
DIZ_O_TERMINAL = [sys.executable, "-c", """if True:
    import fcntl, os, select, signal
    tty = os.open("/dev/tty", os.O_RDWR)  # fails without a controlling terminal
    print("lider" if os.getsid(0) == os.getpid() else "nao lider",
          "primeiro plano" if os.tcgetpgrp(tty) == os.getpgrp() else "fundo",
          *("nao bloqueante" if fcntl.fcntl(fd, fcntl.F_GETFL) & os.O_NONBLOCK else "bloqueante"
            for fd in (0, 1, 2)),
          "sem sighup" if signal.getsignal(signal.SIGHUP) == signal.SIG_IGN else "com sighup",
          flush=True)
    select.select([0], [], [])  # a key, for a terminal however set
    os.read(0, 1)
"""]


class TerminalTest(unittest.TestCase):
    def tearDown(self):
        apoio.termina_abertos()

    def diz(self, **opcoes):
        t = apoio.Terminal(DIZ_O_TERMINAL, **opcoes)
        t.espera(b"sighup\n")
        t.escreve(b"\r")
        self.assertEqual(t.termina(), 0)
        return t.ecra.decode().splitlines()[0]

    def test_the_child_leads_a_session_whose_controlling_terminal_is_the_pty(self):
        self.assertEqual(self.diz(),
                         "lider primeiro plano bloqueante bloqueante bloqueante com sighup")

    def test_non_blocking_streams_and_sighup_ignored_as_asked(self):
        self.assertEqual(self.diz(nao_bloqueante=True, sem_sighup=True),
                         "lider primeiro plano nao bloqueante nao bloqueante nao bloqueante "
                         "sem sighup")

    def test_the_child_of_a_terminal_taken_away_is_hung_up(self):
        t = apoio.Terminal(SEM_FIM)
        self.assertTrue(apoio.espera_parado(t.processo))
        t.fecha()
        self.assertEqual(apoio.espera_fim(t.processo, "still running"), -signal.SIGHUP)


LINHA = b"catalogo: erro ao escrever na saida padrao: Bad file descriptor\r\n"


class DoProgramaTest(unittest.TestCase):
    """Only what wine adds at the end of standard error is dropped."""


for _nome, _erro, _do_programa in [
        ("nothing", b"", b""),
        ("the_programs_line_alone", LINHA, LINHA),
        ("wines_start_of_a_line", LINHA + b"wine client error:10c: ", LINHA),
        ("wines_line", LINHA + b"wine client error:10c: read: Bad file descriptor\n", LINHA),
        # Followed by more, it is not what wine writes as the process ends.
        ("wines_line_followed_by_more", b"wine client error:10c: read\n" + LINHA,
         b"wine client error:10c: read\n" + LINHA),
        ("not_a_thread_number", LINHA + b"wine client error:xyz: ",
         LINHA + b"wine client error:xyz: ")]:
    setattr(DoProgramaTest, f"test_{_nome}",
            lambda self, erro=_erro, esperado=_do_programa:
            self.assertEqual(dialogo.do_programa(erro), esperado))


WINE_SESSAO = os.path.join(os.path.dirname(os.path.abspath(__file__)), "wine_sessao.py")


class WineSessaoTest(unittest.TestCase):
    """The start and end of a wine session, with `true` for wine and its
    server: who owns the prefix, and what its end kills."""

    def setUp(self):
        pasta = tempfile.TemporaryDirectory()
        self.addCleanup(pasta.cleanup)
        self.addCleanup(apoio.termina_abertos)
        self.prefixo = os.path.join(pasta.name, "wine")
        self.temp = os.path.join(pasta.name, "wine-tmp")

    def do_prefixo(self, comando, prefixo=None):
        return apoio.inicia(comando, env=dict(os.environ, WINEPREFIX=prefixo or self.prefixo))

    def sessao(self, acao, dono):
        verdade = shutil.which("true")
        return subprocess.run(
            [sys.executable, "-B", WINE_SESSAO, acao, "--dono", str(dono.pid), "--wine", verdade,
             "--wineserver", verdade, "--prefixo", self.prefixo, "--temp", self.temp,
             "WINEPREFIX=" + self.prefixo, "HOME=" + self.temp],
            capture_output=True, text=True, timeout=apoio.PRAZO)

    def test_the_end_kills_every_process_of_the_prefix_and_only_those(self):
        import wine_sessao
        # One that starts another each time the last is killed, as a device
        # of wine's may still be starting when its server is asked to end.
        teimoso = self.do_prefixo([sys.executable, "-c", "import subprocess, sys\n"
                                   "while True: subprocess.run([sys.executable, '-c', "
                                   "'import time; time.sleep(3600)'])"])
        quieto = self.do_prefixo(SEM_FIM)
        outro = self.do_prefixo(SEM_FIM, self.prefixo + "2")
        limite = time.monotonic() + apoio.PRAZO
        while len(wine_sessao.processos_do_prefixo(self.prefixo)) < 3:
            self.assertLess(time.monotonic(), limite, "the child of the first never started")
            time.sleep(0.01)
        wine_sessao.termina_processos(self.prefixo, shutil.which("true"), dict(os.environ))
        self.assertEqual(wine_sessao.processos_do_prefixo(self.prefixo), [])
        self.assertEqual((teimoso.wait(), quieto.wait()), (-signal.SIGKILL, -signal.SIGKILL))
        self.assertIsNone(outro.poll())
        self.assertEqual(wine_sessao.processos_do_prefixo(self.prefixo + "2"), [outro.pid])

    def test_a_run_still_running_keeps_the_prefix_and_a_gone_one_gives_it_up(self):
        um, dois = apoio.inicia(SEM_FIM), apoio.inicia(SEM_FIM)
        self.assertEqual(self.sessao("inicia", um).returncode, 0)
        self.assertEqual(self.sessao("inicia", um).returncode, 0)  # its own, started again
        os.makedirs(os.path.join(self.temp, "server-1-2"))
        recusa = self.sessao("inicia", dois)
        self.assertEqual(recusa.returncode, 1)
        self.assertIn(f"another run's, still running: pid {um.pid} ({' '.join(SEM_FIM)})",
                      recusa.stderr)
        deixa = self.sessao("termina", dois)
        self.assertEqual(deixa.returncode, 0, deixa.stderr)
        self.assertIn(f"pid {um.pid}", deixa.stdout)
        self.assertIn("server-1-2", os.listdir(self.temp))
        # A later process with the pid of one gone would not be the owner:
        # the pid and its start tell them apart.
        um.kill()
        um.wait()
        self.assertEqual(self.sessao("inicia", dois).returncode, 0)
        vigia = self.do_prefixo(SEM_FIM)
        self.assertEqual(self.sessao("termina", dois).returncode, 0)
        self.assertEqual(vigia.wait(), -signal.SIGKILL)
        self.assertEqual(os.listdir(self.temp), [])
        self.assertEqual(self.sessao("inicia", dois).returncode, 0)


# A script of three cases, each of which prints its name and the program it
# is given; the second is left out under wine.
TRES_CASOS = """import sys
sys.path.insert(0, sys.argv.pop(1))
import apoio
diz = lambda nome: lambda c: print(nome, *c.programa, flush=True)
apoio.principal([apoio.Caso("um", diz("um")), apoio.Caso("dois", diz("dois"), sem_wine="porque"),
                 apoio.Caso("tres", diz("tres"))], "Three cases.")
"""


class TabelaTest(unittest.TestCase):
    def setUp(self):
        self.prazo, self.windows = apoio.PRAZO, apoio.WINDOWS

    def tearDown(self):
        apoio.PRAZO, apoio.WINDOWS = self.prazo, self.windows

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
        tabela = apoio.tabela("t", casos, ["programa", "-x"])
        resultado = unittest.TestResult()
        unittest.defaultTestLoader.loadTestsFromTestCase(tabela).run(resultado)
        self.assertEqual(resultado.testsRun, 4)
        self.assertEqual([t.id() for t, _ in resultado.errors], ["t.Casos.test_levanta"])
        self.assertEqual([t.id() for t, _ in resultado.failures], ["t.Casos.test_falha"])
        self.assertEqual([(t.id(), porque) for t, porque in resultado.skipped],
                         [("t.Casos.test_sem_wine", "porque")])
        self.assertEqual(corridos, [(["programa", "-x"], True)])
        with self.assertRaisesRegex(ValueError, "two cases named passa"):
            apoio.tabela("t", casos + casos[-1:], [])

    def test_the_options_before_the_program_are_the_scripts_own_or_unittests(self):
        parser = apoio.opcoes_de_programa("d")
        dadas, argv = apoio.le_opcoes(parser, ["--prazo", "7", "-v", "--windows", "-k", "um",
                                               "wine", "--prazo", "1", "-k", "x"])
        self.assertEqual(dadas.programa, ["wine", "--prazo", "1", "-k", "x"])
        self.assertEqual(argv[1:], ["-v", "-k", "um"])
        self.assertEqual((apoio.PRAZO, apoio.WINDOWS), (7.0, True))
        with contextlib.redirect_stderr(io.StringIO()), self.assertRaises(SystemExit):
            apoio.le_opcoes(apoio.opcoes_de_programa("d"), ["--prazo", "7"])

    def script(self, *argumentos):
        return subprocess.run([sys.executable, "-B", "-c", TRES_CASOS, os.path.dirname(
            os.path.abspath(__file__)), *argumentos], capture_output=True, text=True,
            timeout=apoio.PRAZO)

    def test_without_a_pseudo_terminal_a_script_that_needs_one_stops_at_once_saying_why(self):
        # As in a root whose /dev/pts is not its own: opening a terminal fails.
        sem_pty = TRES_CASOS.replace("import apoio\n", "import apoio, pty\n"
                                     "def falha(): raise OSError('out of pty devices')\n"
                                     "pty.openpty = falha\n").replace(
            '"Three cases.")', '"Three cases.", terminal=True)')
        r = subprocess.run([sys.executable, "-B", "-c", sem_pty, os.path.dirname(
            os.path.abspath(__file__)), "prog"], capture_output=True, text=True,
            timeout=apoio.PRAZO)
        self.assertEqual((r.returncode, r.stdout), (1, ""), r.stderr)
        self.assertRegex(r.stderr, r"\A-c: no pseudo-terminal can be opened here \(out of pty "
                                   r"devices\); .*mount a devpts of its own .*\n\Z")

    def test_a_script_reports_each_case_by_name_and_k_runs_the_ones_named(self):
        r = self.script("prog", "-k", "a")
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(r.stdout, "dois prog -k a\ntres prog -k a\num prog -k a\n")
        for nome in ("um", "dois", "tres"):
            self.assertRegex(r.stderr, rf"(?m)^test_{nome} \(.*\) \.\.\. ok$")
        r = self.script("-k", "tres", "--windows", "prog")
        self.assertEqual((r.returncode, r.stdout), (0, "tres prog\n"), r.stderr)
        self.assertIn("Ran 1 test", r.stderr)
        r = self.script("--windows", "-k", "dois", "prog")
        self.assertEqual((r.returncode, r.stdout), (0, ""), r.stderr)
        self.assertIn("skipped 'porque'", r.stderr)


if __name__ == "__main__":
    _, argv = apoio.le_opcoes(apoio.opcoes_comuns(argparse.ArgumentParser(
        description=__doc__.split("\n\n")[0])))
    apoio.exige_terminal()
    unittest.main(argv=argv, verbosity=2)
