"""Texts customers when their order ships, through the Twilio SDK."""

import os

from twilio.rest import Client

client = Client(os.environ["TWILIO_ACCOUNT_SID"], os.environ["TWILIO_AUTH_TOKEN"])


def notify_shipped(phone: str, order_id: str) -> str:
    message = client.messages.create(
        to=phone,
        from_=os.environ["TWILIO_FROM_NUMBER"],
        body=f"Your order {order_id} has shipped.",
    )
    return message.sid
