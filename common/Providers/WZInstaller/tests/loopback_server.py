#!/usr/bin/env python3
"""A loopback HTTP(S) server for the installer's end-to-end tests.

Usage: loopback_server.py DIR [SECONDS]

Serves the files of DIR on 127.0.0.1 (ports chosen by the system) and ends
after SECONDS (default 120).  Prints one line of JSON with the ports and the
CA file that trusts the first HTTPS listener:
  {"http": P, "https": P2, "untrusted": P3, "ca": "DIR/ca.pem"}
Paths:
  /pkg/NAME                 DIR/NAME (404 when missing)
  /auth/NAME                the same, only with Basic u:pw
  /query/NAME?token=t       the same, only with that query (403 otherwise)
  /redirect/N/REST          N redirects, then /REST
  /redirect-file/REST, /redirect-ftp/REST   a redirect to file:// or ftp://
  /to-https/PORT/REST       a redirect to https://127.0.0.1:PORT/REST
  /to-http/PORT/REST        a redirect to http://127.0.0.1:PORT/REST
  /trickle/NAME             one byte every 0.2 s
  /stall/NAME               the first byte, then nothing
  /truncated/NAME           a Content-Length 100 bytes longer than the body
"""
import base64
import http.server
import json
import os
import socketserver
import ssl
import subprocess
import sys
import threading
import time

root = os.path.abspath(sys.argv[1])
limit = float(sys.argv[2]) if len(sys.argv) > 2 else 120.0


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def send_file(self, name, auth=False, trickle=False, truncated=False, stall=False):
        if auth and self.headers.get("Authorization") != "Basic " + base64.b64encode(b"u:pw").decode():
            self.send_response(401)
            self.send_header("WWW-Authenticate", 'Basic realm="t"')
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        path = os.path.join(root, os.path.basename(name.split("?")[0]))
        if not os.path.isfile(path):
            self.send_response(404)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        data = open(path, "rb").read()
        self.send_response(200)
        self.send_header("Content-Length", str(len(data) + (100 if truncated else 0)))
        self.end_headers()
        if stall:
            self.wfile.write(data[:1])
            self.wfile.flush()
            time.sleep(limit)
            return
        if trickle:
            for b in data:
                self.wfile.write(bytes([b]))
                self.wfile.flush()
                time.sleep(0.2)
            return
        self.wfile.write(data)
        if truncated:
            self.wfile.flush()
            self.close_connection = True

    def redirect(self, where):
        self.send_response(302)
        self.send_header("Location", where)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def do_GET(self):
        parts = self.path.lstrip("/").split("/")
        kind, rest = parts[0], parts[1:]
        if kind == "pkg":
            self.send_file("/".join(rest))
        elif kind == "auth":
            self.send_file("/".join(rest), auth=True)
        elif kind == "query":
            name = "/".join(rest)
            if name.partition("?")[2] == "token=t":
                self.send_file(name)
            else:
                self.send_response(403)
                self.send_header("Content-Length", "0")
                self.end_headers()
        elif kind == "trickle":
            self.send_file("/".join(rest), trickle=True)
        elif kind == "stall":
            self.send_file("/".join(rest), stall=True)
        elif kind == "truncated":
            self.send_file("/".join(rest), truncated=True)
        elif kind == "redirect":
            n = int(rest[0])
            self.redirect("/" + "/".join(rest[1:]) if n <= 1 else "/redirect/%d/%s" % (n - 1, "/".join(rest[1:])))
        elif kind == "redirect-file":
            self.redirect("file:///etc/hostname")
        elif kind == "redirect-ftp":
            self.redirect("ftp://127.0.0.1/" + "/".join(rest))
        elif kind == "to-https":
            self.redirect("https://127.0.0.1:%s/%s" % (rest[0], "/".join(rest[1:])))
        elif kind == "to-http":
            self.redirect("http://127.0.0.1:%s/%s" % (rest[0], "/".join(rest[1:])))
        else:
            self.send_response(404)
            self.send_header("Content-Length", "0")
            self.end_headers()


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def openssl(*args):
    subprocess.run(["openssl", *args], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def certificates():
    ca_key, ca = os.path.join(root, "ca.key"), os.path.join(root, "ca.pem")
    openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", ca_key, "-out", ca, "-days", "2",
            "-subj", "/CN=installer test CA")
    key, csr, cert = (os.path.join(root, n) for n in ("server.key", "server.csr", "server.pem"))
    openssl("req", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", csr, "-subj", "/CN=127.0.0.1")
    ext = os.path.join(root, "san.ext")
    open(ext, "w").write("subjectAltName=IP:127.0.0.1\n")
    openssl("x509", "-req", "-in", csr, "-CA", ca, "-CAkey", ca_key, "-CAcreateserial", "-out", cert, "-days", "2",
            "-extfile", ext)
    self_key, self_cert = os.path.join(root, "self.key"), os.path.join(root, "self.pem")
    openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", self_key, "-out", self_cert, "-days", "2",
            "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1")
    return ca, (cert, key), (self_cert, self_key)


def listener(pair=None):
    s = Server(("127.0.0.1", 0), Handler)
    if pair:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(*pair)
        s.socket = context.wrap_socket(s.socket, server_side=True)
    threading.Thread(target=s.serve_forever, daemon=True).start()
    return s


ca, trusted, untrusted = certificates()
plain, secure, other = listener(), listener(trusted), listener(untrusted)
print(json.dumps({"http": plain.server_address[1], "https": secure.server_address[1],
                  "untrusted": other.server_address[1], "ca": ca}), flush=True)
time.sleep(limit)
