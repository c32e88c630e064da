"""The asset generator's kinds, one module each (see generate.py)."""
