"""Nightly reconciliation: talks to the Payments REST API directly, without the SDK."""

import os

import requests

AUTH = (os.environ.get("STRIPE_SECRET_KEY", ""), "")


def refund_charge(charge_id: str) -> dict:
    response = requests.post("https://api.stripe.com/v1/refunds", data={"charge": charge_id}, auth=AUTH)
    return response.json()


def open_intents() -> list:
    response = requests.get("https://api.stripe.com/v1/payment_intents", auth=AUTH)
    return response.json()["data"]
