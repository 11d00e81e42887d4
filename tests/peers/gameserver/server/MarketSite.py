#!/usr/bin/env python3
"""The market site stand-in: it serves its pages over HTTPS with the certificate it wrote
(trusted by that file alone), logs each page request with whether its basic-auth header is
the one of --basic-auth (never the credentials themselves), and stops on SIGTERM.
Usage: MarketSite.py <path of nerolu-marketsite>"""
import base64
import os
import ssl
import subprocess
import sys
import tempfile
import urllib.error
import urllib.request

site_path = sys.argv[1]
with tempfile.TemporaryDirectory() as folder:
    certificate = os.path.join(folder, "site.pem")
    credentials = os.path.join(folder, "auth")
    with open(credentials, "w") as f:
        f.write("market-user:s3cret pass\n")
    if subprocess.run([site_path, "--basic-auth", credentials], capture_output=True, timeout=30).returncode != 2:
        sys.exit("started without --certificate")
    site = subprocess.Popen([site_path, "--certificate", certificate, "--basic-auth", credentials],
                            stdout=subprocess.PIPE, text=True)
    try:
        line = site.stdout.readline().strip()
        if not line.startswith("listening on https://127.0.0.1:"):
            sys.exit("unexpected first line: " + line)
        base = line[len("listening on "):]
        if os.stat(certificate).st_mode & 0o077:
            sys.exit("the certificate file is open to others")
        # A development run or a soak lasts hours: the certificate must outlast them.
        if subprocess.run(["openssl", "x509", "-in", certificate, "-noout", "-checkend", str(7 * 86400)],
                          capture_output=True, timeout=30).returncode != 0:
            sys.exit("the certificate ends within a week")
        trusted = ssl.create_default_context(cafile=certificate)

        def get(path, authorization=None):
            headers = {"AUTHORIZATION": authorization} if authorization else {}
            request = urllib.request.Request(base + path.lstrip("/"), headers=headers)
            with urllib.request.urlopen(request, context=trusted, timeout=10) as reply:
                return reply.status

        right = "Basic " + base64.b64encode(b"market-user:s3cret pass").decode()
        wrong = "Basic " + base64.b64encode(b"market-user:guess").decode()
        statuses = [get("/page/market", right), get("/page/market?x=1", wrong), get("/page/market")]
        if statuses != [200, 200, 200]:
            sys.exit("the pages were not served: %s" % statuses)
        try:
            urllib.request.urlopen(base + "page/market", timeout=10)  # the system's store
            sys.exit("the self-signed certificate was trusted without its file")
        except urllib.error.URLError:
            pass
    finally:
        site.terminate()
        out, _ = site.communicate(timeout=30)
    lines = out.splitlines()
    expected = ["GET /page/market authorization ok", "GET /page/market authorization wrong",
                "GET /page/market authorization none"]
    if lines != expected:
        sys.exit("unexpected log: %s" % lines)
    if "s3cret" in out or "guess" in out:
        sys.exit("the credentials were logged")
    if site.returncode != 0:
        sys.exit("exit status %d" % site.returncode)
print("market site served")
